#include "com/halvora/platform/host/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace com::halvora::platform::host {
namespace {

std::mutex logMutex;
LogSink* installedSink = nullptr;
std::set<std::string> linesGivenOnce;

/// Control characters become blanks, so that no argument can forge a line or drive the terminal.
[[gnu::format(printf, 1, 0)]] std::string formatLine(const char* format, va_list arguments) {
    char buffer[2048] = {};
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    std::string line = buffer;
    if (line.ends_with('\n')) line.pop_back();
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < ' ') c = ' ';
    }
    return line;
}

void print(const std::string& line) {
    std::fprintf(stderr, "rida: %s\n", line.c_str());
}

void deliver(const std::string& line) {
    if (installedSink) {
        installedSink->write(line);
    } else {
        print(line);
    }
}

}  // namespace

#define FORMAT_LINE(line, format)                           \
    va_list arguments;                                      \
    va_start(arguments, format);                            \
    const std::string line = formatLine(format, arguments); \
    va_end(arguments)

void log(const char* format, ...) {
    FORMAT_LINE(line, format);
    const std::lock_guard lock(logMutex);
    deliver(line);
}

void logOnce(const char* format, ...) {
    FORMAT_LINE(line, format);
    const std::lock_guard lock(logMutex);
    if (linesGivenOnce.insert(line).second) deliver(line);
}

void exitWith(const char* format, ...) {
    FORMAT_LINE(line, format);
    print(line);
    std::fflush(nullptr);
    // The caller's frames still use the statics that `exit` would destroy. `quick_exit` leaves them, and
    // runs only the handlers that tidy up, such as the one that removes the temporary folders.
    std::quick_exit(EXIT_FAILURE);
}

void abortWith(const char* format, ...) {
    FORMAT_LINE(line, format);
    print(line);
    std::abort();
}

void setLogSink(LogSink* sink) {
    const std::lock_guard lock(logMutex);
    installedSink = sink;
    linesGivenOnce.clear();
}

}  // namespace com::halvora::platform::host
