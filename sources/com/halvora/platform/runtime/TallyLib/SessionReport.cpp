// The report: big-endian fields with no padding or tags, and its way to the server.
#include <algorithm>
#include <bit>

#include "com/halvora/platform/host/Device.h"
#include "com/halvora/platform/runtime/TallyLib/Networking/TallyHTTPClient.h"
#include "com/halvora/platform/runtime/TallyLib/TallyAPI.h"

namespace com::halvora::platform::runtime {
namespace {

constexpr std::uint16_t REPORT_SIGNATURE[] = {6, 2, 27};
constexpr int MAX_STRING_UNITS = 255;
constexpr int CLOSING_TIMEOUT_SECONDS = 5;

void appendCount(std::size_t count, Bytes& data) {
    TallySession::appendUshort(static_cast<std::uint16_t>(count), data);
}

void appendTable(const Value::Map& table, Bytes& data) {
    appendCount(table.size(), data);
    for (const auto& [key, value] : table) {
        TallySession::appendString(key, data);
        TallySession::appendString(value.text(), data);
    }
}

void appendEvent(const Value& event, Bytes& data) {
    const Coder entry(event.as<Value::Map>());
    TallySession::Text name;
    Value::Map parameters;
    entry.decode("name", name);
    entry.decode("parameters", parameters);

    TallySession::appendString(name, data);
    appendTable(parameters, data);
}

void appendError(const Value& error, Bytes& data) {
    const Value::Array& record = error.as<Value::Array>();
    TallySession::appendTimestamp(record.at(0).as<Date>(), data);
    for (const int position : {1, 2, 3}) TallySession::appendString(record.at(position).text(), data);
}

Bytes header(const TallySession& current) {
    Bytes data;
    for (const std::uint16_t word : REPORT_SIGNATURE) TallySession::appendUshort(word, data);
    TallySession::appendTimestamp(Date::now(), data);
    TallySession::appendString(current.apiKey(), data);
    TallySession::appendString(current.appVersion(), data);
    TallySession::appendString("MOBILE" + host::deviceIdentifier(), data);
    TallySession::appendTimestamp(TallySession::initialTimestamp(), data);
    TallySession::appendTimestamp(current.startTime(), data);
    appendTable(
        {{"device.model.1", TallySession::devicePlatform()}, {"device.os.version", host::systemVersion()}},
        data);
    return data;
}

std::span<const TallySession> reportable(std::span<const TallySession> sessions) {
    return sessions.first(std::min(sessions.size(), TallySession::MAX_REPORTED_SESSIONS));
}

}  // namespace

std::string_view TallySession::limitStringLength(std::string_view text) {
    std::size_t end = 0;
    int units = 0;
    while (end < text.size()) {
        const int length = std::clamp(std::countl_one(static_cast<unsigned char>(text[end])), 1, 4);
        units += length == 4 ? 2 : 1;  // four bytes stand for a surrogate pair
        if (units > MAX_STRING_UNITS) break;
        end += length;
    }
    return text.substr(0, end);
}

void TallySession::appendBoolean(bool flag, Bytes& data) {
    data.push_back(flag);
}

void TallySession::appendUshort(std::uint16_t value, Bytes& data) {
    appendBigEndian(value, data);
}

void TallySession::appendInt(std::int32_t value, Bytes& data) {
    appendBigEndian(std::bit_cast<std::uint32_t>(value), data);
}

void TallySession::appendFloat(float value, Bytes& data) {
    appendBigEndian(std::bit_cast<std::uint32_t>(value), data);
}

void TallySession::appendLong(std::int64_t value, Bytes& data) {
    appendBigEndian(std::bit_cast<std::uint64_t>(value), data);
}

void TallySession::appendTimestamp(Date date, Bytes& data) {
    appendLong(date.since1970 / host::MILLISECOND, data);
}

void TallySession::appendDouble(double value, Bytes& data) {
    appendBigEndian(std::bit_cast<std::uint64_t>(value), data);
}

void TallySession::appendString(const Text& text, Bytes& data) {
    const std::string_view limited = text ? limitStringLength(*text) : "";
    appendCount(limited.size(), data);
    data.insert(data.end(), limited.begin(), limited.end());
}

Bytes TallySession::data() const {
    Bytes block;
    appendString(_appVersion, block);
    appendTimestamp(_startTime, block);
    appendLong(sessionLength(), block);
    appendString(userID(), block);
    appendBoolean(true, block);
    appendDouble(_latitude, block);
    appendDouble(_longitude, block);
    appendFloat(_accuracy, block);
    appendInt(_pageViewCount, block);
    appendBoolean(false, block);

    appendCount(_eventCounts.size(), block);
    for (const auto& [name, count] : _eventCounts) {
        appendString(name, block);
        appendInt(count.as<std::int32_t>(), block);
    }

    appendCount(_eventLog.size(), block);
    for (const Value& event : _eventLog) appendEvent(event, block);
    appendBoolean(_eventLogComplete, block);

    appendInt(_totalErrorCount, block);
    appendCount(_errors.size(), block);
    for (const Value& error : _errors) appendError(error, block);
    return block;
}

Bytes TallySession::dataForSessions(std::span<const TallySession> sessions, const TallySession& current) {
    Bytes report = header(current);

    std::vector<Bytes> blocks;
    for (const TallySession& session : reportable(sessions)) {
        TallyAPI::guarded([&] { blocks.push_back(session.data()); });
    }

    appendCount(blocks.size(), report);
    for (const Bytes& block : blocks) report.insert(report.end(), block.begin(), block.end());
    return report;
}

void TallySession::sendSessionsToServerWithTimeout(bool closing, const TallySession& current,
                                                   const std::stop_token& stop) {
    const std::string url = TallyAPI::serverURL();
    if (url.empty()) return;

    const std::vector<TallySession> sessions = savedSessions();
    const Bytes report = dataForSessions(sessions, current);
    const host::HttpHeaders headers{{"Content-Type", "application/octet-stream"}};
    if (closing) {
        // Quirk: the sessions stay stored, so the server sees them again at the next start.
        TallyHTTPClient::sendMethod("POST", url, report, headers, CLOSING_TIMEOUT_SECONDS, stop);
        return;
    }

    const TallyHTTPResponse response = TallyHTTPClient::post(url, report, headers, stop);
    const bool aborted = response.error() && stop.stop_requested();
    // A refused reply, too large or redirected away, may have had a success head: no proof of delivery.
    const bool refused = host::isRefusal(response.error());
    if (response.isSuccess() && !aborted && !refused) removeFromSavedSessions(reportable(sessions));
}

}  // namespace com::halvora::platform::runtime
