// The 2D layer over the race: the order of its pieces, and those that have no topic of their own.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

/// Its timers count painted frames, so the race starts only if the HUD is painted.
class Hud {
public:
    /// Resets it for a new race, and with it the timers and faces of `RaceSignals`.
    static void initOverlays();

    static void paintHud();

    /// The pause button. The race view paints it, after everything else.
    static void paintIngamePauseIndicator();

    static inline Reference<String> _lapCounterText;

    /// The best medal that the running time attack can still win.
    static inline int _timeAttackTargetMedal = 0;

protected:
    static void initStatics();
    static void releaseStatics();

private:
    static void paintLapCounter();
    static void paintWeaponFrame();
    static void paintTimeAttackTotalTime();
    static void paintMedalLadder(int rowHeight);
    static void setLapCounter(int lap);

    /// The lap that `_lapCounterText` was made for.
    static inline int _currentLapCounterReading = 0;

    static inline Reference<String> _timeAttackTotalTimeDisplayText;
    static inline ArrayReference<Reference<String>> _timeAttackTimeToBeat;  ///< gold, silver, bronze

    // Reserved for messages that the game does not show.
    static inline int _lapTimeDisplayTimer = 0;
    static inline Reference<String> _lapTimeDisplayText;
    static inline int _trophyUnlockDisplayTimer = 0;
    static inline int _trophyUnlockId = 0;
};

}  // namespace defaultpkg
