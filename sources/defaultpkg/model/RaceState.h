// Which race is being run, who takes part, and how it came out.
#pragma once

#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/model/Car.h"

namespace defaultpkg {

class RaceState {
public:
    static constexpr int CAR_COUNT = 4;
    static constexpr int PLAYER_CAR = 0;
    static constexpr int NO_MODE = -1;

    /// Values of `gameState`.
    static constexpr int GAME_STOPPED = 0;
    static constexpr int GAME_RUNNING = 1;
    static constexpr int GAME_PAUSED = 2;

    static inline int gameState = GAME_STOPPED;
    static inline int gameMode = NO_MODE;

    static inline ArrayReference<char> competitorVehicles;        ///< each car's vehicle type, from 1
    static inline ArrayReference<char> competitorFinishPosition;  ///< each car's final place, from 1
    static inline ArrayReference<char> competitorFinishPositionSorted;

    static inline ArrayReference<Reference<Car>> s_cars;  ///< null until the first race
    static inline int s_numActiveCars = 0;                ///< only these have a body

    static Car& carAt(int carIndex) { return *s_cars[carIndex]; }
    static Car& playerCar() { return carAt(PLAYER_CAR); }
    static std::span<const Reference<Car>> activeCars() { return s_cars.span(0, s_numActiveCars); }

    static bool isTeamRace() { return gameMode == CLevelSettings::MODE_TEAM; }
    static bool isTimeAttack() { return gameMode == CLevelSettings::MODE_TIME_ATTACK; }
    static bool isPlayersTeamMate(int carIndex) { return isTeamRace() && carIndex == 1; }

    /// The first car with that `objectIndex`, or -1.
    static int getCarId(int objectIndex);

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
