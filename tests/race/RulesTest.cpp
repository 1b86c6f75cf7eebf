#include <limits>

#include "defaultpkg/constants/CResourceGroups.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/resources/LoadingViews.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/race/CarDamage.h"
#include "defaultpkg/race/Cheats.h"
#include "defaultpkg/race/RaceHooks.h"
#include "defaultpkg/race/RaceProgress.h"
#include "defaultpkg/screens/career/VehicleSelection.h"
#include "tests/race/Arena.h"

namespace defaultpkg {
namespace {

using ::testing::ElementsAre;

constexpr int GOLD = CLevelSettings::MEDAL_GOLD;
constexpr int SILVER = CLevelSettings::MEDAL_SILVER;
constexpr int BRONZE = CLevelSettings::MEDAL_BRONZE;
constexpr int NO_MEDAL = CLevelSettings::MEDAL_NONE;

struct Rules : Arena {
    static void driveLaps(int carIndex, int laps) {
        const int lastLap = car(carIndex).lap + laps;
        while (car(carIndex).lap < lastLap) crossCheckpoint(carIndex, car(carIndex).nextCheckpoint);
    }

    static std::vector<int> positions() {
        return {car(0).racePosition, car(1).racePosition, car(2).racePosition, car(3).racePosition};
    }

    static std::vector<int> places() {
        return {RaceState::competitorFinishPosition.begin(), RaceState::competitorFinishPosition.end()};
    }

    static int prize(int medal) { return trackSetting(CTables::TRACK_PRIZE_GOLD + GOLD - medal); }

    /// Runs on to the result and far beyond it, and returns the medal.
    static int awaitMedal() {
        const int money = Career::playerMoney;
        stepRace(200);
        EXPECT_TRUE(GameLogic::s_isRaceCompleteIdleMode);
        EXPECT_EQ(Career::playerMoney, money + GameLogic::s_lastMoneyPrize) << "a race pays once";
        EXPECT_EQ(GameLogic::isRaceQualified(), GameLogic::s_lastAwardedMedal != NO_MEDAL);
        return GameLogic::s_lastAwardedMedal;
    }
};

TEST_F(Rules, NothingMovesUntilTheCountdownSaysGo) {
    RaceSignals::_raceStartCountdownMessageTimer = 15;
    stepRace(3);
    EXPECT_TRUE(GameLogic::s_isGameStarted);
    EXPECT_EQ(player().body().age, 0);

    RaceSignals::_raceStartCountdownMessageTimer = 14;
    stepRace();
    EXPECT_GT(player().body().x, HOME.x);
}

TEST_F(Rules, ACarFinishesAfterThreeLapsAndStaysFinished) {
    crossCheckpoint(1, 2);
    EXPECT_EQ(car(1).nextCheckpoint, 1) << "checkpoints count only in order";

    for (const int lapTicks : {500, 400, 300}) {
        EXPECT_EQ(car(1).finishTick, 0);
        car(1).lapTicks = lapTicks;
        driveLaps(1, 1);
    }
    const int finishTick = car(1).body().age;
    for (int checkpoint = 0; checkpoint < 300 * CHECKPOINT_COUNT; ++checkpoint)
        crossCheckpoint(1, checkpoint);

    EXPECT_EQ(car(1).lap, 4);
    EXPECT_EQ(car(1).finishTick, finishTick);
    EXPECT_THAT(car(1).lapTimes.span(), ElementsAre(500, 400, 0));
    EXPECT_FALSE(GameLogic::isRaceFinished());
}

TEST_F(Rules, PositionsFollowProgressAndTiesGoToTheLowerIndex) {
    const auto standAt = [](int carIndex, int column, int nextCheckpoint) {
        car(carIndex).body().setPosition(centerOfCell(column, 22));
        car(carIndex).body().age = carIndex;
        car(carIndex).nextCheckpoint = static_cast<std::int8_t>(nextCheckpoint);
    };
    standAt(0, 15, 2);
    standAt(1, 19, 3);
    standAt(2, 15, 2);
    standAt(3, 17, 2);

    RaceProgress::updateCarRelativeDistances();
    EXPECT_NEAR(player().raceDistance, (CHECKPOINT_COUNT + 2) * 1.0_fx + 0.5_fx, 2);
    EXPECT_THAT(positions(), ElementsAre(3, 1, 4, 2));

    start(CLevelSettings::MODE_TIME_ATTACK);
    stepRace(2);
    EXPECT_THAT(positions(), ElementsAre(1, 2, 3, 4));
}

TEST_F(Rules, FinishersComeFirstThenRunnersThenWrecks) {
    driveLaps(2, 3);
    eliminate(car(3));
    player().body().age = 100;
    driveLaps(0, 3);

    EXPECT_THAT(places(), ElementsAre(2, 3, 1, 4));
    CarDamage::damageCar(0, 10, 0, 1, true);
    EXPECT_EQ(player().health, Car::FULL_HEALTH);

    stepRace(29);
    EXPECT_FALSE(GameLogic::s_isRaceCompleteIdleMode);
    EXPECT_EQ(awaitMedal(), SILVER);
}

TEST_F(Rules, ATeamNeedsTheWinnerForAnyMedal) {
    struct Case {
        char own, mate;
        int medal;
    };
    start(CLevelSettings::MODE_TEAM);
    for (const Case result : {Case{1, 2, GOLD},
                              {2, 1, SILVER},
                              {1, 4, BRONZE},
                              {3, 1, BRONZE},
                              {2, 3, NO_MEDAL},
                              {4, 3, NO_MEDAL}}) {
        RaceState::competitorFinishPosition[0] = result.own;
        RaceState::competitorFinishPosition[1] = result.mate;
        GameLogic::decideRaceMedal(false);
        EXPECT_EQ(GameLogic::s_lastAwardedMedal, result.medal) << +result.own << " and " << +result.mate;
    }
}

TEST_F(Rules, ATimeAttackMedalNeedsATimeWithinItsLimit) {
    start(CLevelSettings::MODE_TIME_ATTACK);
    for (int medal = GOLD; medal >= BRONZE; --medal) {
        player().finishTick =
            trackSetting(CTables::TRACK_LIMIT_GOLD + GOLD - medal) * 1000 / Timing::tickInterval;
        EXPECT_EQ(GameLogic::getTimeAttackMedal(), medal);
        ++player().finishTick;
        EXPECT_EQ(GameLogic::getTimeAttackMedal(), medal - 1);
    }
}

TEST_F(Rules, NewMedalsPayEveryStepAndRepeatsAFifth) {
    const auto pay = [](int medal) {
        const int before = Career::playerMoney;
        GameLogic::rewardMoneyAndMedal(medal);
        return Career::playerMoney - before;
    };
    EXPECT_EQ(pay(NO_MEDAL), 0);
    EXPECT_EQ(pay(SILVER), prize(SILVER) + prize(BRONZE));
    EXPECT_FALSE(GameLogic::s_isPlayerGrindingForMoney);
    EXPECT_EQ(pay(BRONZE), prize(BRONZE) / 5);
    EXPECT_TRUE(GameLogic::s_isPlayerGrindingForMoney);
    EXPECT_EQ(pay(GOLD), prize(GOLD));
    EXPECT_EQ(Career::trackMedals[Career::track], GOLD);
}

TEST_F(Rules, KnockingOutEveryOpponentWinsOnce) {
    for (const int opponent : {1, 2, 3}) {
        stepRace();
        EXPECT_FALSE(GameLogic::isRaceFinished());
        eliminate(car(opponent));
    }
    EXPECT_EQ(awaitMedal(), GOLD);
    EXPECT_EQ(RaceSignals::_raceFinishMessagePosition, RaceSignals::FINISH_BY_KNOCKOUT);

    const int money = Career::playerMoney;
    driveLaps(0, 3);
    stepRace(100);
    EXPECT_EQ(Career::playerMoney, money);

    start(CLevelSettings::MODE_TEAM);
    for (const int other : {1, 2, 3}) eliminate(car(other));
    EXPECT_EQ(awaitMedal(), BRONZE) << "the mate was lost";
}

TEST_F(Rules, AnEliminatedPlayerLosesEvenIfTheWreckCrossesTheLine) {
    player().healthBars = 1;
    CarDamage::damageCar(0, 50, 0, 1, true);
    stepRace(26);
    EXPECT_EQ(RaceSignals::_raceFinishMessagePosition, RaceSignals::FINISH_ELIMINATED);
    EXPECT_THAT(places(), ::testing::UnorderedElementsAre(1, 2, 3, 4));
    EXPECT_EQ(places()[0], 4);

    driveLaps(0, 3);
    EXPECT_EQ(awaitMedal(), NO_MEDAL);
    EXPECT_TRUE(GameLogic::s_playerDidNotFinish);
}

TEST_F(Rules, EachTrackBringsItsOwnFieldAndArt) {
    VehicleSelection::s_firstSelectedPlayer = 2;
    VehicleSelection::s_secondSelectedPlayer = 0;

    for (Career::track = 0; Career::track < CLevelSettings::TRACK_COUNT; ++Career::track) {
        RaceHooks::setTrackAndCars();
        const std::span<const char> vehicles = RaceState::competitorVehicles.span();
        const int theme = trackSetting(CTables::TRACK_THEME);

        EXPECT_EQ(vehicles[0], 3);
        EXPECT_EQ(vehicles[1], RaceState::isTeamRace() ? 1 : theme == 4 ? 9 : 5);
        EXPECT_EQ(vehicles[2] == 9, RaceState::isTeamRace() && theme == 4);
        EXPECT_THAT(vehicles[3], ::testing::AnyOf(6, 7, 8));
        EXPECT_NE(vehicles[2], vehicles[3]);
        EXPECT_EQ(LoadingViews::_levelResourceGroup, CResourceGroups::LOAD_FIRST_THEME << theme % 4);
    }
}

struct Cheating : Rules {
    static void enter(int code, int view) {
        const int previous = std::exchange(ViewHandler::_currentView, view);
        game().cheat(code);
        ViewHandler::_currentView = previous;
    }
};

TEST_F(Cheating, IsOffUnlessAllowedAndLeavesAMark) {
    enter(9087, CViews::WORLD_MAP);
    Cheats::useCheats = true;
    enter(1234, CViews::WORLD_MAP);
    EXPECT_FALSE(game().hook_isCheatsUsed());

    enter(9087, CViews::SHOP);
    EXPECT_TRUE(game().hook_isCheatsUsed());
    EXPECT_EQ(Career::unlockedTracks, 1);
}

TEST_F(Cheating, CodesWorkAsNumbersAndAsTyped) {
    Cheats::useCheats = true;
    const int money = Career::playerMoney;
    enter(58213, CViews::SHOP);
    enter(0x58213, CViews::SHOP_CATEGORY_VIEW);
    EXPECT_EQ(Career::playerMoney, money + 2000);

    enter(0x36092, CViews::VEHICLE_SELECTION);
    enter(0x69374, CViews::MAIN_MENU);
    enter(0x9087, CViews::WORLD_MAP);
    EXPECT_EQ(Career::unlockedVehicles, 31);
    EXPECT_EQ(Career::playerShopUnlockLevel, 99);
    EXPECT_EQ(Career::unlockedTracks, 31);

    enter(0x9079, CViews::WORLD_MAP);
    EXPECT_THAT(Career::trackMedals.span(0, CLevelSettings::TRACK_COUNT), ::testing::Each(BRONZE));
    enter(1637094528, CViews::WORLD_MAP);
    EXPECT_THAT(Career::trackMedals.span(0, CLevelSettings::TRACK_COUNT), ::testing::Each(GOLD));
}

TEST_F(Cheating, MoneyThatIsWonStopsAtTheLargestInt) {
    constexpr int MOST = std::numeric_limits<int>::max();
    struct Gain {
        const char* name;
        int amount;
        void (*apply)();
    };
    const Gain gains[] = {
        {"a gold prize", prize(GOLD) + prize(SILVER) + prize(BRONZE),
         [] { GameLogic::rewardMoneyAndMedal(GOLD); }},
        {"the money code", 1000, [] { enter(58213, CViews::SHOP); }},
    };

    Cheats::useCheats = true;
    for (const auto& [name, amount, apply] : gains) {
        for (const auto& [before, after] : {std::pair{0, amount},
                                            {MOST - amount, MOST},
                                            {MOST - amount + 1, MOST},
                                            {MOST - 1, MOST},
                                            {MOST, MOST}}) {
            Career::trackMedals[Career::track] = NO_MEDAL;
            Career::playerMoney = before;
            apply();
            EXPECT_EQ(Career::playerMoney, after) << name << " on " << before;
        }
    }
}

TEST_F(Cheating, RaceCodesDecideTheMedal) {
    Cheats::useCheats = true;
    for (const auto& [code, medal] :
         {std::pair{50928, GOLD}, {41786, SILVER}, {74158, BRONZE}, {62057, NO_MEDAL}}) {
        start(CLevelSettings::MODE_SINGLE);
        enter(code, CViews::GAME);
        EXPECT_EQ(awaitMedal(), medal);
    }

    start(CLevelSettings::MODE_TIME_ATTACK);
    enter(52817, CViews::GAME);
    EXPECT_THAT(places(), ElementsAre(1, 0, 0, 0));
    EXPECT_FALSE(GameLogic::isRaceFinished());
    enter(50928, CViews::GAME);
    EXPECT_EQ(awaitMedal(), GOLD);
}

}  // namespace
}  // namespace defaultpkg
