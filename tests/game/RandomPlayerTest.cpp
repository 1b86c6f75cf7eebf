// A player who touches and presses at random. Under the sanitizers, it finds what no script thought of.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/Timing.h"
#include "tests/support/TestHost.h"
#include "tools/drive/Autopilot.h"
#include "tools/drive/Races.h"

namespace rida::testing {
namespace {

using namespace defaultpkg;
using drive::Driver;
using host::Key;

/// The views that go on by themselves once their work is done, and take no input.
constexpr int PASSING_VIEWS[] = {
    CViews::INITIAL_WAIT,
    CViews::ENTER_INITIAL_LOAD,
    CViews::ENTER_SPLASH_SCREENS,
    CViews::START_SPLASH_SHOW,
    CViews::SPLASH_SCREENS_SHOWN,
    CViews::LOAD_MENU_FIRST,
    CViews::INTRO,
    CViews::LOAD_CAREER_MODE,
    CViews::LOAD_CAREER_MODE_AND_SAVE,
    CViews::LOAD_GAME,
    CViews::LOAD_GAME_END_ANIMATION,
    CViews::LOAD_MENU_AND_SAVE,
    CViews::LOAD_SHOP,
    CViews::LOAD_VEHICLE_SELECTION,
    CViews::LOAD_SIMPLE_OUTRO,
    CViews::RESET_GAME,
    CViews::SAVE_OPTIONS,
    CViews::SIMPLE_OUTRO,
};

/// The views that a player can reach without a failing disk, a browser or the finale. The splash screen is
/// passed before the player starts.
constexpr int PLAYER_VIEWS[] = {
    CViews::ABOUT_VIEW,
    CViews::PAUSE,
    CViews::RACE_QUIT_TO_MENU_CONFIRM,
    CViews::VEHICLE_SELECTION,
    CViews::WORLD_MAP,
    CViews::TRACK_NOT_YET_AVAILABLE,
    CViews::TRACK_SELECTION_CONFIRM,
    CViews::SHOP_GREETING,
    CViews::SHOP,
    CViews::SHOP_CATEGORY_VIEW,
    CViews::SHOP_ITEM_ALREADY_PURCHASED,
    CViews::SHOP_NOT_ENOUGH_MONEY,
    CViews::SHOP_ITEM_PURCHASE_CONFIRM,
    CViews::SHOP_ITEM_INFO,
    CViews::TUTORIAL_MESSAGE_WORLD_MAP,
    CViews::CONGRATULATIONS_TEXT_BOX_WORLD_MAP,
    CViews::MAIN_MENU,
    CViews::HELP_MENU,
    CViews::HELP,
    CViews::GAME_INTRO_WAIT,
    CViews::GAME,
    CViews::RACE_RESTART_CONFIRM,
    CViews::RACE_FAILED_MENU,
    CViews::RACE_END_ANIMATION,
    CViews::TUTORIAL_MESSAGE,
    CViews::OPTIONS_MENU,
    CViews::RACE_QUIT_TO_MAP_CONFIRM,
    CViews::CONFIRM_RESET_GAME,
};

bool isPassing(int view) {
    return std::ranges::find(PASSING_VIEWS, view) != std::end(PASSING_VIEWS);
}

/// Far longer than any load takes, at 60 ms a tick.
constexpr long MAX_PASSING_TICKS = 1000;

/// After this many acts in one view the player looks for the way out on purpose.
constexpr int ACTS_BEFORE_SEARCH = 300;

class RandomPlayer {
public:
    RandomPlayer(Driver& driver, std::uint32_t seed) : _driver(driver), _random(seed) {}

    /// Does one thing, and lets a tick or more pass. False when it suspended the game for a while.
    bool act() {
        const int choice = below(200);
        if (choice == 0) {
            suspendAndResume();
            return false;
        }
        if (choice == 1 && _driver.view() == CViews::GAME) {
            driveWell();
        } else if (choice < 50) {
            constexpr Key KEYS[] = {Key::Up,    Key::Down,  Key::Left,  Key::Right,
                                    Key::Enter, Key::Enter, Key::Space, Key::Escape};
            _driver.key(KEYS[below(std::ssize(KEYS))]);
        } else {
            useFinger(below(4) == 0 ? below(std::ssize(_isDown)) : 0);
        }
        return true;
    }

    /// Wants out of the view: lifts every finger, presses each key, then taps all over the screen. False for
    /// a dead end.
    bool findsWayOut() {
        constexpr int STEP = 40;

        liftFingers();
        const int view = _driver.view();
        const auto hasLeft = [&] { return _driver.view() != view || _driver.hasQuit(); };
        for (const Key key : {Key::Enter, Key::Escape}) {
            _driver.key(key);
            if (hasLeft()) return true;
        }
        for (int y = STEP / 2; y < SCREEN_HEIGHT; y += STEP) {
            for (int x = STEP / 2; x < SCREEN_WIDTH; x += STEP) {
                _driver.tap(x, y);
                if (hasLeft()) return true;
            }
        }
        return false;
    }

private:
    int below(std::ptrdiff_t bound) { return static_cast<int>(_random() % bound); }

    /// Away for a while; back, a few keys that do nothing, and then a press that resumes the game.
    void suspendAndResume() {
        _driver.suspend();
        _isDown.fill(false);  // the window let go of every finger
        _driver.tick(below(3));
        _driver.resume();
        for (int presses = below(3); presses > 0; --presses)
            _driver.key(below(2) == 0 ? Key::Up : Key::Escape);
        switch (below(3)) {
            case 0: _driver.key(Key::Enter); break;
            case 1: _driver.key(Key::Space); break;
            default: useFinger(0); break;
        }
    }

    /// A while of good driving, so that races end and their results show.
    void driveWell() {
        constexpr int MIN_TICKS = 100;
        constexpr int MORE_TICKS = 1500;

        liftFingers();
        drive::Autopilot::engage(_driver);
        _driver.tick(MIN_TICKS + below(MORE_TICKS));
        drive::Autopilot::engage(_driver, false);
    }

    void liftFingers() {
        for (int finger = 0; finger < std::ssize(_isDown); ++finger) {
            if (std::exchange(_isDown[finger], false)) _driver.up(finger + 1);
        }
    }

    void useFinger(int finger) {
        // The main menu's right soft key, right of this, ends the game and so the round; now and then is
        // enough.
        constexpr int EXIT_KEY_LEFT = 360;
        constexpr int QUIT_CHANCE = 50;
        const bool mayQuit = _driver.view() != CViews::MAIN_MENU || below(QUIT_CHANCE) == 0;
        // The map and the menus want a second touch on what the first one chose.
        constexpr int AGAIN_CHANCE = 3;
        const bool again = finger == 0 && !_isDown[finger] && below(AGAIN_CHANCE) == 0 &&
                           (mayQuit || _lastDown.x < EXIT_KEY_LEFT);
        const int x = again ? _lastDown.x : below(mayQuit ? SCREEN_WIDTH : EXIT_KEY_LEFT);
        const int y = again ? _lastDown.y : below(SCREEN_HEIGHT);

        if (!_isDown[finger]) {
            _driver.down(finger + 1, x, y);
            _isDown[finger] = true;
            if (finger == 0) _lastDown = {x, y};
        } else if (below(4) == 0) {
            _driver.move(finger + 1, x, y);
        } else {
            _driver.up(finger + 1);
            _isDown[finger] = false;
        }
        _driver.tick();
    }

    Driver& _driver;
    std::mt19937 _random;
    std::array<bool, 3> _isDown{};
    struct {
        int x, y;
    } _lastDown{};
};

/// Watches one program's run for a game that stops, a load that never ends and a view with no way out.
class Watch {
public:
    Watch(Driver& driver, RandomPlayer& player)
        : _driver(driver), _player(player), _lastTick(Timing::tickNumber), _lastDriverTick(driver.ticks()) {}

    /// Call after each act. Each of the driver's ticks is one of the game's, unless it was suspended.
    void check(bool wasRunning) {
        const int view = _driver.view();
        if (wasRunning) {
            EXPECT_EQ(Timing::tickNumber - _lastTick, _driver.ticks() - _lastDriverTick)
                << "the game did not answer every tick in view " << view;
        }
        _lastDriverTick = _driver.ticks();
        _lastTick = Timing::tickNumber;

        if (view != _view) {
            _view = view;
            _enteredAt = _driver.ticks();
            _acts = 0;
        }
        ++_acts;

        const long stay = _driver.ticks() - _enteredAt;
        if (isPassing(view)) {
            EXPECT_LE(stay, MAX_PASSING_TICKS) << "view " << view << " does not end";
        } else if (_acts >= ACTS_BEFORE_SEARCH) {
            lookForWayOut();
        }
    }

    void lookForWayOut() {
        if (_driver.hasQuit()) return;
        if (isPassing(_driver.view())) {
            _driver.until([this] { return !isPassing(_driver.view()); }, MAX_PASSING_TICKS);
        }
        EXPECT_TRUE(_player.findsWayOut()) << "view " << _driver.view() << " is a dead end";
        _view = CViews::NONE;
    }

    bool failed() const { return ::testing::Test::HasFailure(); }

private:
    Driver& _driver;
    RandomPlayer& _player;
    int _view = CViews::NONE;
    long _enteredAt = 0;
    int _acts = 0;
    int _lastTick;
    long _lastDriverTick;
};

/// By the main menu's first entry.
bool enterMap(Driver& driver) {
    constexpr int RACE_ENTRY_X = 240;
    constexpr int RACE_ENTRY_Y = 60;

    driver.tap(RACE_ENTRY_X, RACE_ENTRY_Y);
    return driver.until(CViews::WORLD_MAP);
}

int fromEnvironment(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : otherwise;
}

void printViews(const std::map<int, long>& ticksInView) {
    std::printf("views seen (ticks):");
    for (const auto& [view, ticks] : ticksInView) std::printf(" %d (%ld)", view, ticks);
    std::printf("\nplayer views never seen:");
    for (const int view : PLAYER_VIEWS) {
        if (!ticksInView.contains(view)) std::printf(" %d", view);
    }
    std::printf("\n");
}

/// RIDA_RANDOM_ROUNDS (4) rounds from RIDA_RANDOM_FIRST_ROUND (0) on, so that processes can share a long
/// search.
TEST(RandomPlayerTest, NothingItDoesBreaksTheGameOrItsSave) {
    constexpr int ACTS_PER_ROUND = 1000;
    const int firstRound = fromEnvironment("RIDA_RANDOM_FIRST_ROUND", 0);
    const int endRound = firstRound + fromEnvironment("RIDA_RANDOM_ROUNDS", 4);

    const CapturedLog log;
    const host::TemporaryFolder saves;
    std::map<int, long> ticksInView;
    long gameTicks = 0;
    long driverTicks = 0;

    // Each round is a new start of the program on the last round's saves. A third start in a race, a third on
    // the map, where the shop is.
    for (int round = firstRound; round < endRound && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE(round);
        const auto seed = static_cast<std::uint32_t>(round);
        Driver driver({.bundleFolder = RIDA_BUNDLE_DIR,
                       .saveFolder = saves.path(),
                       .renderer = host::Renderer::Software,
                       .seed = seed});
        ASSERT_TRUE(driver.bootToMainMenu());
        if (round % 3 == 1) {
            ASSERT_TRUE(drive::loadRace(driver, round % CLevelSettings::TRACK_COUNT));
        } else if (round % 3 == 2) {
            ASSERT_TRUE(enterMap(driver));
        }
        Career::playerMoney = 5000;

        RandomPlayer player(driver, seed);
        Watch watch(driver, player);
        for (int act = 0; act < ACTS_PER_ROUND && !driver.hasQuit() && !watch.failed(); ++act) {
            const long before = driver.ticks();
            const int view = driver.view();
            const bool wasRunning = player.act();
            ticksInView[view] += driver.ticks() - before;
            if (!driver.hasQuit()) watch.check(wasRunning);
            ASSERT_GE(Career::playerMoney, 0);
        }
        if (!driver.hasQuit() && !watch.failed()) watch.lookForWayOut();
        gameTicks += Timing::tickNumber;
        driverTicks += driver.ticks();
        std::printf("round %d: %d game ticks, %ld driven\n", round, Timing::tickNumber, driver.ticks());
        std::fflush(stdout);
    }

    std::printf("rounds %d to %d: %ld game ticks, %ld driven\n", firstRound, endRound - 1, gameTicks,
                driverTicks);
    printViews(ticksInView);
    EXPECT_THAT(ticksInView,
                ::testing::IsSupersetOf({::testing::Key(CViews::WORLD_MAP), ::testing::Key(CViews::GAME),
                                         ::testing::Key(CViews::PAUSE)}));
    EXPECT_FALSE(ticksInView.contains(CViews::SAVE_GAME_FAILED) ||
                 ticksInView.contains(CViews::SAVE_OPTIONS_FAILED));
}

}  // namespace
}  // namespace rida::testing
