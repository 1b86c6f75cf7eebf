// The record of one run of the application, its archives, and the report that carries it to a server.
#pragma once

#include <memory>
#include <span>
#include <stop_token>
#include <string_view>

#include "com/halvora/platform/runtime/TallyLib/KeyedArchive.h"

namespace com::halvora::platform::runtime {

/// A session belongs to the main thread. The upload thread reads only the key, version and start time, which
/// never change, and the stored sessions, which are under a lock.
class TallySession {
public:
    using Text = std::optional<std::string>;
    using Parameters = std::optional<Value::Map>;

    static constexpr std::int32_t MAX_EVENT_PARAMETERS = 10;
    static constexpr std::int32_t MAX_EVENT_COUNTS = 100;
    static constexpr std::int32_t MAX_EVENT_LOG_COUNT = 1000;
    static constexpr std::int32_t MAX_ERRORS = 10;

    /// What the report's 16-bit count can hold.
    static constexpr std::size_t MAX_REPORTED_SESSIONS = 0xFFFF;

    // The record: TallySession.cpp

    /// Starts now, and archives itself as the current session.
    TallySession(std::string apiKey, Text appVersion);
    explicit TallySession(const Coder& coder);
    void encodeWithCoder(Coder& coder) const;

    /// Stores the session of a run that died, if there is one, and starts a new one.
    static std::shared_ptr<TallySession> createActiveTallySession(const std::string& apiKey);
    static std::shared_ptr<TallySession> currentSession() { return gCurrentSession; }

    /// Moves the session to the stored ones, after which there is no current session. Only the first call
    /// counts.
    void endSession();

    void recordEvent(const Text& name, const Parameters& parameters);
    void recordError(const Text& id, const Text& message, const Exception* exception);

    /// Counts a page view, unless one was counted in the last 0.3 seconds.
    void maybeIncrementPageView();

    /// Milliseconds; -1 for a session that never ended.
    std::int32_t sessionLength() const;

    const std::string& apiKey() const { return _apiKey; }
    const Text& appVersion() const { return _appVersion; }
    Date startTime() const { return _startTime; }
    bool crashed() const { return _crashed; }
    std::string userID() const { return _userID.value_or(""); }
    std::int32_t pageViewCount() const { return _pageViewCount; }

    void setCrashed(bool crashed) { _crashed = crashed; }
    void setUserID(std::string userID) { _userID = std::move(userID); }
    void setPageViewCount(std::int32_t count) { _pageViewCount = count; }
    void setEventLoggingEnabled(bool enabled) { _eventLoggingEnabled = enabled; }
    void setSessionReportsOnCloseEnabled(bool enabled) { _sessionReportsOnCloseEnabled = enabled; }

    /// No location is ever kept: reports carry zeros.
    void setLocation(const Value& /*location*/) {}

    static std::string devicePlatform();

    /// Megabytes.
    static std::int32_t deviceMemory();

    /// Hertz, or the largest number that fits.
    static std::int32_t deviceCPUFrequency();

    // The archives: SessionArchives.cpp

    static std::string currentSessionFilePath();
    static std::string sessionsFilePath();

    void saveToDisk() const;

    /// Oldest first. A damaged archive counts as an empty one.
    static std::vector<TallySession> savedSessions();

    /// Both answer whether the archive was written.
    static bool setSavedSessions(std::span<const TallySession> sessions);
    static bool addToSavedSessions(const TallySession& session);

    /// When the first report under this key was built.
    static Date initialTimestamp();

    // The report: SessionReport.cpp

    /// The whole characters among the first 255 UTF-16 units of a UTF-8 text.
    static std::string_view limitStringLength(std::string_view text);

    static void appendBoolean(bool flag, Bytes& data);
    static void appendUshort(std::uint16_t value, Bytes& data);
    static void appendInt(std::int32_t value, Bytes& data);
    static void appendFloat(float value, Bytes& data);
    static void appendLong(std::int64_t value, Bytes& data);
    static void appendTimestamp(Date date, Bytes& data);
    static void appendDouble(double value, Bytes& data);
    static void appendString(const Text& text, Bytes& data);

    /// This session's block of a report. Throws if the record is malformed.
    Bytes data() const;

    /// A header that describes `current`, and a block for each of at most MAX_REPORTED_SESSIONS sessions.
    static Bytes dataForSessions(std::span<const TallySession> sessions, const TallySession& current);

    /// Posts the stored sessions and waits for the answer; does nothing while no server is set. At close the
    /// wait is short and the sessions stay stored; otherwise those that the server accepts are removed.
    static void sendSessionsToServerWithTimeout(bool closing, const TallySession& current,
                                                const std::stop_token& stop = {});

private:
    /// Names each archived field to `visit`, with its key.
    static void forEachField(auto& session, auto visit);

    bool countEvent(const Text& name, const Parameters& parameters);
    Value archived() const;
    static std::optional<TallySession> unfinishedSession();
    static void removeFromSavedSessions(std::span<const TallySession> reported);
    static std::string archivePath(const char* name);

    static inline std::shared_ptr<TallySession> gCurrentSession;
    static inline std::string gTallyApiKey;
    static inline std::optional<Date> gLastPageViewTime;

    Date _startTime;
    std::optional<Date> _endTime;
    double _latitude = 0;
    double _longitude = 0;
    float _accuracy = 0;
    bool _crashed = false;
    std::string _apiKey;
    Text _appVersion;
    Text _userID;
    Value::Map _eventCounts;  ///< How often each name was recorded.
    Value::Array _eventLog;   ///< Maps of a "name" and, where there are any, "parameters".
    bool _eventLogComplete = false;
    Value::Array _errors;  ///< Arrays of date, id, message and exception text.
    std::int32_t _totalErrorCount = 0;
    bool _eventLoggingEnabled = false;
    bool _sessionReportsOnCloseEnabled = false;
    std::int32_t _pageViewCount = 0;
};

}  // namespace com::halvora::platform::runtime
