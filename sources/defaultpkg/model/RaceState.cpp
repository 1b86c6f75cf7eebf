#include "defaultpkg/model/RaceState.h"

namespace defaultpkg {

void RaceState::initStatics() {
    gameState = GAME_STOPPED;
    gameMode = NO_MODE;

    competitorVehicles = makeArray<char>(CAR_COUNT);
    competitorFinishPosition = makeArray<char>(CAR_COUNT);
    competitorFinishPositionSorted = makeArray<char>(CAR_COUNT);
    s_cars = nullptr;
    s_numActiveCars = 0;
}

void RaceState::releaseStatics() {
    competitorVehicles = nullptr;
    competitorFinishPosition = nullptr;
    competitorFinishPositionSorted = nullptr;
    s_cars = nullptr;
}

int RaceState::getCarId(int objectIndex) {
    for (int carIndex = 0; carIndex < CAR_COUNT; ++carIndex)
        if (carAt(carIndex).objectIndex == objectIndex) return carIndex;
    return -1;
}

}  // namespace defaultpkg
