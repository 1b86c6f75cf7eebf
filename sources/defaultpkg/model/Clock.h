// A millisecond stopwatch, and the game's one random generator.
#pragma once

#include <cstdint>

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"
#include "java/util/Random.h"

namespace defaultpkg {

/// A place for additions to the clock; the game has none.
class ClockExtension final : public Object, public ClassState<ClockExtension> {};

class Clock final : public Identified<Clock, 0x70000053>, public ClassState<Clock> {
public:
    /// Everything draws from this, painters included, so a race repeats only with the same painted frames.
    static inline Reference<java::util::Random> _Random;
    static inline Reference<ClockExtension> _clockExtension;

    /// A clock with a parent follows the parent's last reading, and so stands still when that does.
    explicit Clock(const Reference<Clock>& parent = nullptr) : _parent(parent) {}

    /// Starts or resumes.
    void start();

    /// Quirk: pausing again restarts the pause, and a stopped clock that is paused resumes from time zero.
    void pause();
    void stop();

    /// Takes a new reading while running, and returns the latest one.
    int update();
    int getTime() const { return _time; }

    static std::int64_t getCurrentTime() { return _getSystemTime(); }
    static std::int64_t _getSystemTime();

    /// Any int, negative ones included.
    static int nextRandomInt() { return _Random->nextInt(); }

private:
    friend ClassState<Clock>;

    enum class State { Stopped, Running, Paused };

    static void initStatics();
    static void releaseStatics();

    std::int64_t now() const { return _parent ? _parent->_time : _getSystemTime(); }

    int _time = 0;
    std::int64_t _pausedTotal = 0;
    std::int64_t _pauseStart = 0;
    std::int64_t _startTime = 0;
    State _state = State::Stopped;
    Reference<Clock> _parent;
};

}  // namespace defaultpkg
