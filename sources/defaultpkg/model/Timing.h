// The game's ticks and its two clocks.
#pragma once

#include "defaultpkg/model/Clock.h"

namespace defaultpkg {

class Timing {
public:
    /// Milliseconds from one tick to the next.
    static constexpr int tickInterval = 60;

    static inline int tickNumber = 0;

    /// The application clock, which stands still only while the application is suspended.
    static inline Reference<Clock> _clock;

    /// The race clock, which follows the other while a race runs.
    static inline Reference<Clock> gameClock;

    static int getGlobalTime() { return _clock->getTime(); }

protected:
    static void initStatics() {
        tickNumber = 0;
        _clock = makeReference<Clock>();
        gameClock = makeReference<Clock>(_clock);
    }

    static void releaseStatics() { _clock = gameClock = nullptr; }
};

}  // namespace defaultpkg
