// The one source of time.
#pragma once

#include <atomic>
#include <cstdint>

namespace com::halvora::platform::host {

using Microseconds = std::int64_t;

constexpr Microseconds MILLISECOND = 1000;
constexpr Microseconds SECOND = 1000 * MILLISECOND;

/// From the start of 1970 to the start of 2001.
constexpr std::int64_t SECONDS_FROM_1970_TO_2001 = 978'307'200;

/// Any thread may read it.
class Clock {
public:
    virtual ~Clock() = default;

    /// Since the start of 2001. It never runs backwards.
    virtual Microseconds now() const = 0;

    double seconds() const { return static_cast<double>(now()) / SECOND; }
};

/// Takes the date once and counts steadily from there, so setting the machine's clock disturbs no timer.
class SystemClock final : public Clock {
public:
    SystemClock();
    Microseconds now() const override;

private:
    Microseconds _steadyToDate;
};

/// Stands still until it is set.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Microseconds start) : _now(start) {}

    Microseconds now() const override { return _now; }
    void set(Microseconds time) { _now = time; }

private:
    std::atomic<Microseconds> _now;
};

}  // namespace com::halvora::platform::host
