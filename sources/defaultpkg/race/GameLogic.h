// The rules of a race: its set-up, its step, its end, and what it pays.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"
#include "defaultpkg/model/RaceOptions.h"

namespace defaultpkg {

class GameLogic final : public RaceOptions, public ClassState<GameLogic> {
public:
    /// Values of `s_touchScreenSteerInput`. With both sides held, the one that was touched last wins.
    static constexpr int STEER_NONE = 0;
    static constexpr int STEER_LEFT_ONLY = 1;
    static constexpr int STEER_RIGHT_ONLY = 2;
    static constexpr int STEER_BOTH_RIGHT_WINS = 3;
    static constexpr int STEER_BOTH_LEFT_WINS = 4;

    /// The `requiredState` of an item that may come back whenever it is absent.
    static constexpr int ANY_ABSENT_STATE = -1;

    static inline bool s_isGameInitialized = false;
    static inline bool s_isGameStarted = false;
    static inline bool s_firstFrame = false;
    static inline int s_aiDifficulty = 0;

    // The end of the race: one of the two countdowns runs, in ticks, and then the result stands.
    static inline int s_raceCompleteCountdown = 0;
    static inline int s_raceDnfCountdown = 0;
    static inline bool s_isRaceCompleteIdleMode = false;
    static inline bool s_playerDidNotFinish = false;
    static inline bool s_playerWonByKnockOut = false;

    // The last result.
    static inline bool s_isLastRaceDefeated = false;
    static inline int s_lastAwardedMedal = 0;
    static inline int s_lastMoneyPrize = 0;
    static inline bool s_isPlayerGrindingForMoney = false;  ///< it was no better than the medal already held
    static inline bool s_noCareerLastTrackCompletedMessage = false;

    static inline int s_crateSpawnTimer = 0;  ///< milliseconds
    static inline int s_barrelSpawnTimer = 0;
    static inline int s_barrelExplosionCounter = 0;  ///< whether the even or the odd barrels burn next

    // The touch controls.
    static inline int s_touchScreenSteerInput = STEER_NONE;
    static inline int s_pointerSteerButtonPressed = 0;  ///< this step's steering bit of `CCarInput`, or 0
    static inline bool s_isBrakePedalPressed = false;
    static inline bool s_isPauseButtonPressed = false;  ///< stays false: the button acts as it is touched

    static void initGame();
    static void resetRaceData();
    static void restartRace();
    static void cleanupGame();

    /// One step of the race.
    static void updateGame();

    /// These do nothing once the race is finished, so a race is decided, and pays, once.
    static void triggerRaceComplete();
    static void triggerRaceDnf();

    static bool isRaceFinished() {
        return s_raceCompleteCountdown != 0 || s_raceDnfCountdown != 0 || s_isRaceCompleteIdleMode;
    }

    static bool isRaceQualified() { return !s_isLastRaceDefeated; }

    // RaceResults.cpp

    /// The running positions, from each car's `raceDistance`.
    static void sortOutCarRacePositions();

    /// The final places, into `competitorFinishPosition`.
    static void sortRaceResults(bool didNotFinish);
    static void decideRaceMedal(bool didNotFinish);
    static int getTimeAttackMedal();
    static void rewardMoneyAndMedal(int medal);

    // ItemSpawner.cpp

    /// Tries to bring back one item each time `timer` passes `period`, and returns the new timer.
    static int updateItemSpawner(int count, const ArrayReference<int>& items, int requiredState, int newState,
                                 int timer, int period);
    static bool isCellOccupiedByCar(int column, int row, int rangeInCells);

    // TouchSteering.cpp

    static void handleCarPointerControls();

    static constexpr bool insideElement(int x, int y, int left, int top, int width, int height) {
        return x >= left && x < left + width && y >= top && y < top + height;
    }

private:
    friend ClassState<GameLogic>;

    static void initStatics();

    static void countDownToResult(int& countdown, bool didNotFinish);
    static void applyKnockOutRule();
    static void updateTrackItems();
};

}  // namespace defaultpkg
