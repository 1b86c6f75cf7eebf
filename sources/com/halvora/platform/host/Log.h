// The platform log, and the two ways of stopping with a message.
#pragma once

#include <string_view>

namespace com::halvora::platform::host {

/// One line on standard error, from any thread. Outside text is only ever an argument, never the format.
[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);

/// Like `log`, but a line that was already given this way is not repeated.
[[gnu::format(printf, 1, 2)]] void logOnce(const char* format, ...);

/// For input that the program cannot do without: logs the line and exits with status 1.
[[noreturn, gnu::format(printf, 1, 2)]] void exitWith(const char* format, ...);

/// For a fault in the program itself: logs the line and aborts.
[[noreturn, gnu::format(printf, 1, 2)]] void abortWith(const char* format, ...);

/// While one of these is installed, it gets the lines of `log` and `logOnce` in place of standard error.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(std::string_view line) = 0;
};

/// Null goes back to standard error. Either way `logOnce` starts afresh.
void setLogSink(LogSink* sink);

}  // namespace com::halvora::platform::host

/// Assertions that stay on in every build. The second names the condition by itself.
#define RIDA_REQUIRE(condition, text) \
    ((condition) ? void() : ::com::halvora::platform::host::abortWith("check failed: %s", text))
#define RIDA_CHECK(condition) RIDA_REQUIRE(condition, #condition)
