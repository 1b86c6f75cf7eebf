// Coming back to a suspended game: it waits behind its curtain until the player presses.
#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <vector>

#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/model/Timing.h"
#include "qkads/QKads/QKads.h"
#include "tests/support/TestHost.h"
#include "tools/drive/Autopilot.h"
#include "tools/drive/Races.h"
#include "tools/drive/Script.h"

namespace rida::testing {
namespace {

using namespace defaultpkg;
using drive::Driver;
using host::Key;

/// A pixel of the curtain's panel, clear of its title and its button.
constexpr int PANEL_X = 130;
constexpr int PANEL_Y = 150;
constexpr int PANEL_COLOR = 0x245059;

/// The main menu's left soft key, which chooses its selected row.
constexpr int SELECT_X = 40;
constexpr int SELECT_Y = 205;

struct Press {
    const char* name;
    std::function<void(Driver&)> press;
};

const Press RESUMING_PRESSES[] = {
    {"a tap", [](Driver& driver) { driver.tap(SELECT_X, SELECT_Y); }},
    {"Enter", [](Driver& driver) { driver.key(Key::Enter); }},
    {"Space", [](Driver& driver) { driver.key(Key::Space); }},
};

/// What the game is doing, as far as a player could tell.
struct Moment {
    std::string state;
    int raceTime;
    int view;

    static Moment now(const Driver& driver) {
        return {drive::describeState(), Timing::gameClock->getTime(), driver.view()};
    }
    bool operator==(const Moment&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Moment& moment) {
        return out << moment.state << " at " << moment.raceTime << " ms of the race";
    }
};

bool showsCurtain(const Driver& driver) {
    return (driver.frame().pixels[PANEL_Y * SCREEN_WIDTH + PANEL_X] & 0xFFFFFF) == PANEL_COLOR;
}

const Driver::Options OPTIONS{.bundleFolder = RIDA_BUNDLE_DIR, .saveFolder = {}, .seed = 1};

/// Suspends the game, and lets the window have the focus again.
void suspendAndComeBack(Driver& game) {
    game.suspend();
    game.tick(10);
    game.resume();
    game.tick(30);
}

TEST(SuspendTest, ARaceStandsStillBehindTheCurtainUntilAPressAndThenGoesOn) {
    Driver game(OPTIONS);
    ASSERT_TRUE(game.bootToMainMenu());
    ASSERT_TRUE(drive::loadRace(game, 0));
    drive::Autopilot::engage(game);
    ASSERT_TRUE(game.until(CViews::GAME));
    game.tick(100);

    for (const Press& resume : RESUMING_PRESSES) {
        SCOPED_TRACE(resume.name);
        const Moment paused = Moment::now(game);
        suspendAndComeBack(game);
        EXPECT_TRUE(showsCurtain(game));

        // Keys that steer, brake or pause a race do nothing here; Escape would pause it.
        for (const Key key : {Key::Left, Key::Right, Key::Down, Key::Up, Key::Escape, Key{'7'}})
            game.key(key);
        EXPECT_EQ(Moment::now(game), paused);
        EXPECT_TRUE(showsCurtain(game));

        resume.press(game);
        game.tick(20);
        const Moment resumed = Moment::now(game);
        EXPECT_EQ(resumed.view, CViews::GAME);
        EXPECT_GT(resumed.raceTime, paused.raceTime);
        EXPECT_NE(resumed.state, paused.state);
        EXPECT_FALSE(showsCurtain(game));
    }
}

TEST(SuspendTest, ThePressThatResumesAMenuDoesNotAlsoActOnIt) {
    const Press choose[] = {
        {"a tap", [](Driver& driver) { driver.tap(SELECT_X, SELECT_Y); }},
        {"Enter", [](Driver& driver) { driver.key(Key::Enter); }},
    };
    for (const Press& press : choose) {
        SCOPED_TRACE(press.name);
        Driver game(OPTIONS);
        ASSERT_TRUE(game.bootToMainMenu());
        game.tick(20);

        suspendAndComeBack(game);
        EXPECT_TRUE(showsCurtain(game));
        const int ticks = Timing::tickNumber;
        press.press(game);
        game.tick(20);
        EXPECT_EQ(game.view(), CViews::MAIN_MENU);
        EXPECT_FALSE(showsCurtain(game));
        EXPECT_GE(Timing::tickNumber - ticks, 20);

        // The same press, now that the game runs, chooses the menu's row.
        press.press(game);
        EXPECT_TRUE(game.until([&] { return game.view() != CViews::MAIN_MENU; }, 50));
    }
}

TEST(SuspendTest, TheCatalogueStripHidesBehindTheCurtainAndTheResumingTapMissesIt) {
    /// On a game of the main menu's catalogue strip.
    constexpr int STRIP_X = 440;
    constexpr int STRIP_Y = 280;
    const auto stripRow = [](const Driver& driver) {
        const host::Bitmap frame = driver.frame();
        const auto row = frame.pixels.begin() + STRIP_Y * SCREEN_WIDTH;
        return std::vector(row, row + SCREEN_WIDTH);
    };

    Driver game(OPTIONS);
    ASSERT_TRUE(game.bootToMainMenu());
    game.tick(200);
    const auto shown = stripRow(game);
    suspendAndComeBack(game);
    ASSERT_TRUE(showsCurtain(game));

    // The veil lies over the strip's place too: hardly a pixel there is as it was.
    const auto veiled = stripRow(game);
    int same = 0;
    for (int x = 0; x < SCREEN_WIDTH; ++x) same += veiled[x] == shown[x];
    EXPECT_LT(same, SCREEN_WIDTH / 20);

    game.tap(STRIP_X, STRIP_Y);
    game.tick(60);
    EXPECT_FALSE(showsCurtain(game));
    EXPECT_EQ(qkads::QKadsIsModal, 0);

    // The same tap, now that the game runs, opens the game under it.
    game.tap(STRIP_X, STRIP_Y);
    EXPECT_TRUE(game.until([] { return qkads::QKadsIsModal != 0; }, 60));
}

}  // namespace
}  // namespace rida::testing
