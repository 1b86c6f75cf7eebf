// Positions, final places, medals and prizes.
#include <algorithm>

#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/Tuning.h"

namespace defaultpkg {

namespace {

constexpr int LAST_PLACE = RaceState::CAR_COUNT;

/// The ticks by which each place among the cars that did not finish is taken to trail the one before.
constexpr int UNFINISHED_GAP = 1000;

/// A medal that is no improvement pays this fraction of its prize.
constexpr int REPEAT_PRIZE_DIVISOR = 5;

/// The car's place, from 1, by `score`: the highest first, and ties to the lower index.
template <typename Score>
std::int8_t placeBy(const Car& car, Score score) {
    const auto isAhead = [&](const Reference<Car>& other) {
        return score(*other) != score(car) ? score(*other) > score(car) : other->carIndex < car.carIndex;
    };
    return static_cast<std::int8_t>(1 + std::ranges::count_if(RaceState::s_cars, isAhead));
}

/// Nobody sees the others finish, so their order is left to chance. The player's position stays.
void shuffleOpponents() {
    Car& player = RaceState::playerCar();
    const int playerPosition = player.racePosition;

    for (int round = 0; round < 2; ++round) {
        Car& drawn = RaceState::carAt(FixedPoint::getPositiveRandom(RaceState::CAR_COUNT));
        std::swap(drawn.racePosition, RaceState::carAt(RaceState::CAR_COUNT - 1).racePosition);
    }
    for (const Reference<Car>& car : RaceState::s_cars)
        if (car->racePosition == playerPosition) std::swap(car->racePosition, player.racePosition);
}

/// Gives each car that has not finished a time behind those that have, the eliminated last.
void inventMissingFinishTimes() {
    int lastFinish = -1;
    for (const Reference<Car>& car : RaceState::s_cars) {
        if (car->isEliminated()) car->racePosition += RaceState::CAR_COUNT;
        if (car->finishTick > 0) lastFinish = std::max(lastFinish, car->finishTick);
    }

    for (const Reference<Car>& car : RaceState::s_cars)
        if (car->finishTick <= 0) car->finishTick = lastFinish + car->racePosition * UNFINISHED_GAP;
}

/// A team needs the winner for any medal, and both of the first two places for more than bronze.
int teamPlace() {
    const int own = RaceState::competitorFinishPosition[RaceState::PLAYER_CAR];
    int mate = RaceState::competitorFinishPosition[RaceState::playerCar().teamMate];
    if (mate == own) ++mate;

    if (own == 1 && mate == 2) return 1;
    if (own == 2 && mate == 1) return 2;
    return (own == 1 && mate >= 3) || (own >= 3 && mate == 1) ? 3 : LAST_PLACE;
}

int decidePlace(bool didNotFinish) {
    if (GameLogic::s_playerWonByKnockOut) {
        const bool lostTeamMate =
            RaceState::isTeamRace() && RaceState::carAt(RaceState::playerCar().teamMate).isEliminated();
        return lostTeamMate ? 3 : 1;
    }
    if (didNotFinish) return LAST_PLACE;

    return RaceState::isTeamRace() ? teamPlace() : RaceState::competitorFinishPosition[RaceState::PLAYER_CAR];
}

/// The track's prizes and time limits each run from gold to bronze.
int settingForMedal(int goldColumn, int medal) {
    return trackSetting(goldColumn + CLevelSettings::MEDAL_GOLD - medal);
}

int prizeFor(int medal) {
    return medal > CLevelSettings::MEDAL_NONE ? settingForMedal(CTables::TRACK_PRIZE_GOLD, medal) : 0;
}

}  // namespace

void GameLogic::sortOutCarRacePositions() {
    for (const Reference<Car>& car : RaceState::s_cars)
        car->racePosition = placeBy(*car, [](const Car& any) { return any.raceDistance; });
}

void GameLogic::sortRaceResults(bool didNotFinish) {
    if (didNotFinish) shuffleOpponents();
    inventMissingFinishTimes();

    for (const Reference<Car>& car : RaceState::s_cars)
        RaceState::competitorFinishPosition[car->carIndex] =
            placeBy(*car, [](const Car& any) { return -any.finishTick; });
}

void GameLogic::decideRaceMedal(bool didNotFinish) {
    int medal = CLevelSettings::MEDAL_NONE;
    if (!RaceState::isTimeAttack())
        medal = LAST_PLACE - std::clamp(decidePlace(didNotFinish), 1, LAST_PLACE);
    else if (!didNotFinish)
        medal = getTimeAttackMedal();

    rewardMoneyAndMedal(medal);
    s_isLastRaceDefeated = medal == CLevelSettings::MEDAL_NONE;
}

int GameLogic::getTimeAttackMedal() {
    const int milliseconds = RaceState::playerCar().finishTick * Timing::tickInterval;

    int medal = CLevelSettings::MEDAL_GOLD;
    while (medal > CLevelSettings::MEDAL_NONE &&
           milliseconds > settingForMedal(CTables::TRACK_LIMIT_GOLD, medal) * 1000)
        --medal;
    return medal;
}

void GameLogic::rewardMoneyAndMedal(int medal) {
    char& best = Career::trackMedals[Career::track];
    s_lastAwardedMedal = medal;
    s_isPlayerGrindingForMoney = medal <= best;

    if (s_isPlayerGrindingForMoney) {
        s_lastMoneyPrize = prizeFor(medal) / REPEAT_PRIZE_DIVISOR;
    } else {
        s_lastMoneyPrize = 0;
        for (int step = best + 1; step <= medal; ++step) s_lastMoneyPrize += prizeFor(step);
        best = static_cast<char>(medal);
    }
    Career::addMoney(s_lastMoneyPrize);
}

}  // namespace defaultpkg
