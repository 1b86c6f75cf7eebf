// A player who touches and presses at random. Under the sanitizers, it finds what no script thought of.
#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <random>
#include <set>

#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/model/Career.h"
#include "tests/support/TestHost.h"
#include "tools/drive/Races.h"

namespace rida::testing {
namespace {

using namespace defaultpkg;
using drive::Driver;
using host::Key;

class RandomPlayer {
public:
    RandomPlayer(Driver& driver, std::uint32_t seed) : _driver(driver), _random(seed) {}

    /// Does one thing, and lets a tick or two pass.
    void act() {
        const int choice = below(200);
        if (choice == 0) {
            _driver.suspend();
            _driver.tick(below(3));
            _driver.resume();
        } else if (choice < 50) {
            constexpr Key KEYS[] = {Key::Up,    Key::Down,  Key::Left,  Key::Right,
                                    Key::Enter, Key::Enter, Key::Space, Key::Escape};
            _driver.key(KEYS[below(std::ssize(KEYS))]);
        } else {
            useFinger(below(4) == 0 ? below(std::ssize(_isDown)) : 0);
        }
    }

private:
    int below(std::ptrdiff_t bound) { return static_cast<int>(_random() % bound); }

    void useFinger(int finger) {
        // The main menu's right soft key ends the game.
        const int x = below(_driver.view() == CViews::MAIN_MENU ? 360 : SCREEN_WIDTH);
        const int y = below(SCREEN_HEIGHT);

        if (!_isDown[finger]) {
            _driver.down(finger + 1, x, y);
            _isDown[finger] = true;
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
};

/// Set RIDA_RANDOM_ROUNDS for a longer search.
int roundCount() {
    const char* rounds = std::getenv("RIDA_RANDOM_ROUNDS");
    return rounds ? std::atoi(rounds) : 4;
}

TEST(RandomPlayerTest, NothingItDoesBreaksTheGameOrItsSave) {
    constexpr int ACTS_PER_ROUND = 1000;

    const CapturedLog log;
    const host::TemporaryFolder saves;
    std::set<int> views;

    // Each round is a new start of the program on the last round's saves; every other one starts in a race.
    for (int round = 0; round < roundCount(); ++round) {
        SCOPED_TRACE(round);
        const auto seed = static_cast<std::uint32_t>(round);
        Driver driver({.bundleFolder = RIDA_BUNDLE_DIR,
                       .saveFolder = saves.path(),
                       .renderer = host::Renderer::Software,
                       .seed = seed});
        ASSERT_TRUE(driver.bootToMainMenu());
        if (round % 2 == 1) {
            ASSERT_TRUE(drive::loadRace(driver, round % CLevelSettings::TRACK_COUNT));
        }
        Career::playerMoney = 5000;

        RandomPlayer player(driver, seed);
        for (int act = 0; act < ACTS_PER_ROUND && !driver.hasQuit(); ++act) {
            player.act();
            views.insert(driver.view());
            ASSERT_GE(Career::playerMoney, 0);
        }
    }

    EXPECT_THAT(views, ::testing::IsSupersetOf({CViews::WORLD_MAP, CViews::GAME, CViews::PAUSE}));
    EXPECT_FALSE(views.contains(CViews::SAVE_GAME_FAILED) || views.contains(CViews::SAVE_OPTIONS_FAILED));
}

}  // namespace
}  // namespace rida::testing
