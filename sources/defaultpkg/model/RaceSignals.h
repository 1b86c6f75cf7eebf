// What the race tells the HUD. The race sets these timers; the HUD counts them down, once a painted frame.
#pragma once

#include <cstdint>

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class RaceSignals {
public:
    /// Values of `_raceFinishMessagePosition` other than a place.
    static constexpr int FINISH_BY_KNOCKOUT = -1;
    static constexpr int FINISH_ELIMINATED = -2;

    static constexpr int START_COUNTDOWN_FRAMES = 30;

    /// The race moves once the countdown has fallen to this, while "go" is still on the screen.
    static constexpr int START_COUNTDOWN_GO = 14;
    static constexpr int FINISH_MESSAGE_FRAMES = 50;

    static constexpr int TEAMICON_EMOTION_FIRE = 0;
    static constexpr int TEAMICON_EMOTION_BASTARD = 0;
    static constexpr int TEAMICON_EMOTION_DIRECTHIT = 1;
    static constexpr int TEAMICON_EMOTION_SELFDESTRUCTION = 1;

    static inline int _raceStartCountdownMessageTimer = 0;
    static inline int _raceFinishMessageTimer = 0;
    static inline int _raceFinishMessagePosition = 0;

    static inline int _firstShootMessageTimer = 0;  ///< -1 until the hint is armed; 0 once the player fires
    static inline int _weaponUpgradeDisplayTimer = 0;
    static inline Reference<String> _weaponUpgradeDisplayText;

    /// For each car: the face on its icon, below a byte of frames to show it for. The HUD's reset makes it.
    static inline ArrayReference<std::int16_t> _teamEmotion;

    /// Ask for the race view, and the picture behind a menu over it, to be painted anew. Every frame is.
    static inline bool _allCellsInvalid = true;
    static inline bool _shouldPaintCanvas = false;
    static inline bool ingameMenuBackgroundPainted = false;

    static void initRaceStartCountdown() { _raceStartCountdownMessageTimer = START_COUNTDOWN_FRAMES; }
    static bool isRaceStartCountdown() { return _raceStartCountdownMessageTimer > START_COUNTDOWN_GO; }

    /// A message that is already showing stays.
    static void triggerRaceFinishedMessage(int position);

    static void setTeamIconEmotion(int carIndex, int emotion, int frames) {
        _teamEmotion[carIndex] = static_cast<std::int16_t>(emotion + frames * 256);
    }

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
