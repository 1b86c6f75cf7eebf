#include "com/halvora/platform/runtime/TallyLib/Networking/TallyHTTPClient.h"

#include <algorithm>

#include "com/halvora/platform/runtime/TallyLib/Networking/TallyConnectionDelegate.h"

namespace com::halvora::platform::runtime {
namespace {

constexpr int DEFAULT_PORT = 80;

/// A server that trickles its answer never lets one wait run out, so the whole request has a limit too.
constexpr int TIMEOUTS_PER_REQUEST = 2;

bool isUrlCharacter(char character) {
    constexpr std::string_view EXCLUDED = "\"<>\\^`{|}";
    return character > ' ' && character <= '~' && EXCLUDED.find(character) == std::string_view::npos;
}

}  // namespace

TallyHTTPResponse TallyHTTPClient::get(const std::string& url, const host::HttpHeaders& headers) {
    return sendMethod("GET", url, std::nullopt, headers, DEFAULT_TIMEOUT_SECONDS);
}

TallyHTTPResponse TallyHTTPClient::post(const std::string& url, std::span<const char> body,
                                        const host::HttpHeaders& headers, std::stop_token stop) {
    return sendMethod("POST", url, body, headers, DEFAULT_TIMEOUT_SECONDS, std::move(stop));
}

TallyHTTPResponse TallyHTTPClient::sendMethod(const std::string& method, const std::string& url,
                                              std::optional<std::span<const char>> body,
                                              const host::HttpHeaders& headers, int timeoutSeconds,
                                              std::stop_token stop) {
    TallyConnectionDelegate listener;
    host::HttpRequest request{.method = method,
                              .url = url,
                              .headers = headers,
                              .body = body,
                              .timeoutSeconds = timeoutSeconds,
                              .totalTimeoutSeconds = TIMEOUTS_PER_REQUEST * timeoutSeconds,
                              .stop = std::move(stop)};
    request.onHead = [&](int status, const host::HttpHeaders& fields,
                         std::optional<std::int64_t> /*length*/) {
        listener.didReceiveResponse({status, fields});
        return true;
    };
    request.onData = [&](std::span<const char> data) {
        listener.didReceiveData(data);
        return true;
    };

    if (const std::optional<std::string> error = host::performHttpRequest(request)) {
        listener.didFailWithError(*error);
    } else {
        listener.connectionDidFinishLoading();
    }
    return {listener.response(), listener.body(), listener.error()};
}

std::string TallyHTTPClient::queryDictionaryToString(const Value::Map& query) {
    std::string text;
    for (const auto& [key, value] : query) text += (text.empty() ? "" : "&") + key + "=" + value.text();
    return text;
}

std::optional<std::string> TallyHTTPClient::urlWithProtocol(const std::optional<std::string>& scheme,
                                                            const std::optional<std::string>& hostName,
                                                            int port, const std::optional<std::string>& path,
                                                            const Value& query) {
    std::string url = scheme.value_or("http") + "://" + hostName.value_or("");
    if (port != 0 && port != DEFAULT_PORT) url += ":" + std::to_string(port);
    if (path) url += "/" + *path;
    if (!query.is<Value::None>()) {
        url +=
            "?" + (query.is<Value::Map>() ? queryDictionaryToString(query.as<Value::Map>()) : query.text());
    }

    if (!std::ranges::all_of(url, isUrlCharacter)) return std::nullopt;
    return url;
}

}  // namespace com::halvora::platform::runtime
