#include "com/halvora/platform/runtime/TallyLib/TallySession.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "com/halvora/platform/host/Device.h"
#include "com/halvora/platform/host/Files.h"

namespace com::halvora::platform::runtime {
namespace {

constexpr host::Microseconds PAGE_VIEW_INTERVAL = 300 * host::MILLISECOND;
constexpr std::int64_t MEGABYTE = 1 << 20;

std::int32_t saturated(std::int64_t value) {
    using Limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

}  // namespace

TallySession::TallySession(std::string apiKey, Text appVersion)
    : _startTime(Date::now()),
      _apiKey(std::move(apiKey)),
      _appVersion(std::move(appVersion)),
      _eventLogComplete(true),
      _eventLoggingEnabled(true) {
    saveToDisk();
}

void TallySession::forEachField(auto& session, auto visit) {
    visit("startTime", session._startTime);
    visit("endTime", session._endTime);
    visit("eventCounts", session._eventCounts);
    visit("eventLog", session._eventLog);
    visit("eventLogComplete", session._eventLogComplete);
    visit("errors", session._errors);
    visit("totalErrorCount", session._totalErrorCount);
    visit("latitude", session._latitude);
    visit("longitude", session._longitude);
    visit("accuracy", session._accuracy);
    visit("crashed", session._crashed);
    visit("apiKey", session._apiKey);
    visit("appVersion", session._appVersion);
    visit("userID", session._userID);
    visit("pageViewCount", session._pageViewCount);
}

TallySession::TallySession(const Coder& coder) {
    forEachField(*this, [&](const char* key, auto& field) { coder.decode(key, field); });
}

void TallySession::encodeWithCoder(Coder& coder) const {
    forEachField(*this, [&](const char* key, const auto& field) { coder.encode(key, field); });
}

std::shared_ptr<TallySession> TallySession::createActiveTallySession(const std::string& apiKey) {
    gTallyApiKey = apiKey;
    if (std::optional<TallySession> unfinished = unfinishedSession()) {
        unfinished->setCrashed(true);
        addToSavedSessions(*unfinished);
    }

    gCurrentSession = std::make_shared<TallySession>(apiKey, host::applicationVersion());
    return gCurrentSession;
}

void TallySession::endSession() {
    if (_endTime) return;
    const std::shared_ptr<TallySession> keptAlive = std::exchange(gCurrentSession, nullptr);

    _endTime = Date::now();
    if (addToSavedSessions(*this)) host::Files::remove(currentSessionFilePath());
    if (_sessionReportsOnCloseEnabled) sendSessionsToServerWithTimeout(true, *this);
}

bool TallySession::countEvent(const Text& name, const Parameters& parameters) {
    if (!name || name->empty()) return false;
    if (parameters && std::ssize(*parameters) > MAX_EVENT_PARAMETERS) return false;
    if (!_eventCounts.contains(*name) && std::ssize(_eventCounts) >= MAX_EVENT_COUNTS) return false;

    Value& count = _eventCounts.try_emplace(*name, 0).first->second;
    count = count.as<std::int32_t>() + 1;
    return true;
}

void TallySession::recordEvent(const Text& name, const Parameters& parameters) {
    if (countEvent(name, parameters) && _eventLoggingEnabled && std::ssize(_eventLog) < MAX_EVENT_LOG_COUNT) {
        Value::Map entry{{"name", *name}};
        if (parameters) entry["parameters"] = *parameters;
        _eventLog.emplace_back(std::move(entry));
    } else {
        _eventLogComplete = false;
    }
    saveToDisk();
}

void TallySession::recordError(const Text& id, const Text& message, const Exception* exception) {
    ++_totalErrorCount;
    if (std::ssize(_errors) < MAX_ERRORS) {
        const std::string cause = exception ? exception->name() + ": " + exception->reason() : "nil";
        _errors.emplace_back(Value::Array{Date::now(), id.value_or(""), message.value_or(""), cause});
    }
    saveToDisk();
}

void TallySession::maybeIncrementPageView() {
    const Date now = Date::now();
    if (gLastPageViewTime && now.since1970 - gLastPageViewTime->since1970 <= PAGE_VIEW_INTERVAL) return;

    setPageViewCount(pageViewCount() + 1);
    gLastPageViewTime = now;
}

std::int32_t TallySession::sessionLength() const {
    return _endTime ? saturated((_endTime->since1970 - _startTime.since1970) / host::MILLISECOND) : -1;
}

std::string TallySession::devicePlatform() {
    return host::machineName();
}

std::int32_t TallySession::deviceMemory() {
    return saturated(host::physicalMemoryBytes() / MEGABYTE);
}

std::int32_t TallySession::deviceCPUFrequency() {
    return saturated(host::processorHertz());
}

}  // namespace com::halvora::platform::runtime
