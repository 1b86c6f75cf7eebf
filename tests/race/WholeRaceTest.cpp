#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/audio/SoundOptions.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/Tuning.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/WorldMap.h"
#include "tests/race/AllocationCounter.h"
#include "tools/drive/Autopilot.h"
#include "tools/drive/Races.h"
#include "tools/drive/Script.h"

namespace rida::drive {
namespace {

using namespace defaultpkg;
using ::testing::HasSubstr;

Driver::Options optionsFor(std::uint32_t seed) {
    return {.bundleFolder = RIDA_BUNDLE_DIR, .saveFolder = {}, .seed = seed};
}

int firstTrackOfMode(int mode) {
    int track = 0;
    while (Database::readDatabase(CTables::TRACKS, track, CTables::TRACK_MODE) != mode &&
           track < CLevelSettings::TRACK_COUNT)
        ++track;
    return track;
}

void startRacing(Driver& driver, int track, int vehicle = 0) {
    ASSERT_TRUE(loadRace(driver, track, vehicle));
    Autopilot::engage(driver);
    ASSERT_TRUE(driver.until([] { return RaceState::playerCar().body().age > 20; }));
}

/// What the script prints, followed by its error.
std::string outputOf(std::uint32_t seed, const std::string& text) {
    Driver driver(optionsFor(seed));
    std::istringstream script(text);
    std::ostringstream out;
    const std::optional<std::string> error = runScript(driver, script, out);
    return out.str() + error.value_or("");
}

class EachMode : public ::testing::TestWithParam<int> {};

TEST_P(EachMode, RunsFromCountdownToMedalAndPrize) {
    Driver driver(optionsFor(1));
    ASSERT_TRUE(driver.bootToMainMenu());
    startRacing(driver, firstTrackOfMode(GetParam()));
    const int money = Career::playerMoney;
    ASSERT_TRUE(finishRace(driver));

    EXPECT_EQ(RaceState::playerCar().lap, CLevelSettings::LAP_COUNT + 1);
    EXPECT_GE(Career::trackMedals[Career::track], CLevelSettings::MEDAL_BRONZE);
    EXPECT_GT(GameLogic::s_lastMoneyPrize, 0);

    driver.tick(60);
    EXPECT_EQ(driver.view(), CViews::GAME) << "the autopilot closes the tutorial, and leaves the result be";
    driver.tap(240, 100);
    EXPECT_EQ(driver.view(), CViews::RACE_END_ANIMATION);
    EXPECT_EQ(Career::playerMoney, money + GameLogic::s_lastMoneyPrize);
}

INSTANTIATE_TEST_SUITE_P(Race, EachMode,
                         ::testing::Values(CLevelSettings::MODE_SINGLE, CLevelSettings::MODE_TEAM,
                                           CLevelSettings::MODE_TIME_ATTACK));

/// Painting is by far the slowest part of a tick, so here most steps go without.
class EveryTrack : public ::testing::TestWithParam<int> {
protected:
    static void step(Driver& driver, Autopilot& autopilot, int number) {
        constexpr int STEPS_PER_FRAME = 12;

        autopilot(driver);
        if (number % STEPS_PER_FRAME == 0 || driver.view() != CViews::GAME ||
            RaceSignals::isRaceStartCountdown()) {
            driver.tick();
        } else {
            Pointers::updatePointers();
            GameLogic::updateGame();
        }
    }

    static bool isEveryoneHome() {
        return std::ranges::all_of(RaceState::activeCars(), [](const Reference<Car>& car) {
            return car->isEliminated() || car->lap > CLevelSettings::LAP_COUNT;
        });
    }

    static bool arePositionsAPermutation() {
        unsigned seen = 0;
        for (const Reference<Car>& car : RaceState::s_cars) seen |= 1u << car->racePosition;
        return seen == 0b11110;
    }
};

TEST_P(EveryTrack, EveryoneFinishesAndTheRacePaysOnce) {
    const int track = GetParam();
    Driver driver(optionsFor(track));
    ASSERT_TRUE(loadRace(driver, track, track % Career::PLAYER_VEHICLE_COUNT));
    EXPECT_EQ(MapTiles::trackOfTile(WorldMap::s_currentMapElement), track)
        << "the result card and the map after the race show the figure's tile";
    Career::tutorialMessagesShown = -1;
    const int money = Career::playerMoney;

    Autopilot autopilot;
    for (int number = 0; !GameLogic::s_isRaceCompleteIdleMode || !isEveryoneHome(); ++number) {
        ASSERT_LT(number, MAX_RACE_TICKS) << describeState();
        ASSERT_TRUE(GameLogic::isRaceFinished() || arePositionsAPermutation()) << describeState();
        step(driver, autopilot, number);
    }

    EXPECT_FALSE(GameLogic::s_playerDidNotFinish);
    EXPECT_THAT(RaceState::competitorFinishPosition.span(), ::testing::UnorderedElementsAre(1, 2, 3, 4));
    EXPECT_EQ(Career::playerMoney, money + GameLogic::s_lastMoneyPrize);
}

INSTANTIATE_TEST_SUITE_P(Race, EveryTrack, ::testing::Range(0, CLevelSettings::TRACK_COUNT));

TEST(Race, RepeatsTickForTickWithTheSameSeed) {
    std::string script = "race 0\nautopilot on\n";
    for (int tick = 0; tick < 150; ++tick) script += "tick\nstate\n";

    const std::string first = outputOf(7, script);
    EXPECT_THAT(first, HasSubstr(R"("lap":1,"position":4,"finishTick":0,"healthBars":5})"));
    EXPECT_EQ(outputOf(7, script), first);
    EXPECT_NE(outputOf(8, script), first);
}

TEST(Race, ScriptsAreToldWhatWentWrong) {
    EXPECT_EQ(outputOf(0, "race 23"), "line 1: there is no track 23");
    EXPECT_EQ(outputOf(0, "race 0\nrace 2 1\nfinish 5"), "line 3: the race was not decided in time");
}

TEST(Race, APauseStopsTheClockAndReplaysTheCountdown) {
    Driver driver(optionsFor(0));
    startRacing(driver, 0);
    ASSERT_TRUE(driver.until([] { return RaceState::playerCar().body().age > 40; }));
    Autopilot::engage(driver, false);
    driver.tap(38, 300);
    ASSERT_EQ(driver.view(), CViews::PAUSE);

    const int age = RaceState::playerCar().body().age;
    const int time = Timing::gameClock->getTime();
    driver.tick(10);
    EXPECT_EQ(Timing::gameClock->update(), time);

    driver.tap(440, 297);
    ASSERT_EQ(driver.view(), CViews::GAME);
    driver.tick(10);
    EXPECT_EQ(RaceState::playerCar().body().age, age);
    driver.tick(10);
    EXPECT_GT(RaceState::playerCar().body().age, age);
}

TEST(Race, AStepAllocatesNothing) {
    Driver driver(optionsFor(0));
    startRacing(driver, 0);

    // The sound system makes another player for an effect that overlaps itself more often than before.
    SoundOptions::_effectsOn = false;

    int mostObjects = 0;
    const AllocationCounter counter;
    for (int frame = 0; frame < 200; ++frame) {
        const long beforeFrame = counter.count();
        driver.tick();
        const long beforeStep = counter.count();
        ASSERT_GT(beforeStep, beforeFrame) << "the counter misses the autopilot's own allocations";

        keepRaceBusy();
        GameLogic::updateGame();
        ASSERT_EQ(counter.count(), beforeStep) << "frame " << frame;
        mostObjects = std::max(mostObjects, ObjectPool::s_numPhysicsObjects);
    }
    EXPECT_GT(mostObjects, 15);
}

}  // namespace
}  // namespace rida::drive
