#include "com/halvora/platform/host/Clock.h"

#include <chrono>

namespace com::halvora::platform::host {
namespace {

template <typename Source>
Microseconds reading() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Source::now().time_since_epoch()).count();
}

}  // namespace

SystemClock::SystemClock()
    : _steadyToDate(reading<std::chrono::system_clock>() - SECONDS_FROM_1970_TO_2001 * SECOND -
                    reading<std::chrono::steady_clock>()) {}

Microseconds SystemClock::now() const {
    return reading<std::chrono::steady_clock>() + _steadyToDate;
}

}  // namespace com::halvora::platform::host
