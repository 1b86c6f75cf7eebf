// One blocking HTTP request, from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>

namespace com::halvora::platform::host {

using HttpHeaders = std::map<std::string, std::string>;

/// The bound of an answer's body, unless a request allows more: ample for a status, a version or a report's
/// reply.
constexpr std::int64_t SMALL_ANSWER_BYTES = 64 * 1024;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers = {};
    std::optional<std::span<const char>> body = {};

    /// Gives up when nothing has moved for this long,
    int timeoutSeconds = 60;
    /// or when the whole request has taken this long; 0 for no such limit,
    int totalTimeoutSeconds = 0;
    /// or when fewer bytes than these a second have moved, on average, over each span of this many seconds:
    /// a server that dribbles would otherwise hold the request for as long as it likes. 0 for no such limit.
    std::int64_t lowSpeedBytesPerSecond = 1024;
    int lowSpeedSeconds = 60;
    std::stop_token stop = {};
    /// A longer body stops the transfer, as a failure.
    std::int64_t maxBodyBytes = SMALL_ANSWER_BYTES;

    /// The final head, after any redirects, with the body's length as curl read it from the head, if it gives
    /// one; and then the body in pieces. Answering false aborts the transfer.
    std::function<bool(int status, const HttpHeaders& headers, std::optional<std::int64_t> length)> onHead =
        nullptr;
    std::function<bool(std::span<const char> data)> onData = nullptr;
};

/// To be called on the main thread before any other thread makes a request. Further calls do nothing.
void initializeHttp();

/// HTTP/1.1 over http or https only, without cookies, cache or credentials. Redirects are followed up to five
/// times, within the server of the request's address. Answers what went wrong, if anything did; an error
/// status is no such thing. Whatever went wrong is logged once, with its reason, unless the request was told
/// to stop or one of its own callbacks aborted it: the caller knows why then.
std::optional<std::string> performHttpRequest(const HttpRequest& request);

/// What a request answers when it stopped the transfer itself: the body passed its bound, or a redirect
/// would have left the server.
constexpr std::string_view ANSWER_TOO_LARGE = "answer too large";
constexpr std::string_view REDIRECTED_ELSEWHERE = "redirected to another server";

/// Whether what a request answered is one of those.
bool isRefusal(const std::optional<std::string>& error);

/// What it answers when its stop or its own callbacks aborted it, and when it gave up on a server that let
/// nothing move for too long, took too long in all, or sent too little.
constexpr std::string_view ABORTED = "aborted";
constexpr std::string_view TIMED_OUT = "timed out";
constexpr std::string_view TOO_SLOW = "too slow";

/// Whether two absolute http or https addresses have the same scheme, host and port.
bool isSameServer(const std::string& first, const std::string& second);

}  // namespace com::halvora::platform::host
