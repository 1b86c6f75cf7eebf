// The 2D layer over the race.
#pragma once

namespace defaultpkg {

class Hud {
public:
    /// Resets it for a new race, and with it the timers and faces of `RaceSignals`.
    static void initOverlays();

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
