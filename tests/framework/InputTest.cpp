#include "defaultpkg/constants/CDirections.h"
#include "tests/framework/FrameworkTest.h"

namespace rida::testing {
namespace {

using host::Key;
using enum host::TouchPhase;

constexpr int PRESSED = Pointers::POINTER_PRESSED;
constexpr int DRAGGED = Pointers::POINTER_DRAGGED;
constexpr int RELEASED = Pointers::POINTER_RELEASED;
constexpr int OVER = Pointers::POINTER_OVER;
constexpr int ACTS = Pointers::POINTER_ACTS;

class InputTest : public FrameworkTest {
protected:
    InputTest() {
        _bundle.setView(CViews::INITIAL_WAIT, {.tick = hook_tickGame});
        start();
    }

    void touch(host::TouchPhase phase, int x, int y, int id = 0) {
        _application.touchChanged(phase, id, x, y);
    }

    /// What the view finds in each of the next ticks.
    std::vector<int> watch(int ticks, const std::function<int()>& look) {
        std::vector<int> seen;
        noted().onTickGame = [&] { seen.push_back(look()); };
        tick(ticks);
        noted().onTickGame = [] {};
        return seen;
    }

    void type(std::string_view keys) {
        for (const char key : keys) press(Key{key});
    }
};

TEST_F(InputTest, AKeyTappedBetweenTicksIsHeldForExactlyOne) {
    _application.keyChanged(Key::Left, true);
    _application.keyChanged(Key::Left, false);
    EXPECT_THAT(watch(2, Keys::getCurrentDirection), ElementsAre(CDirections::LEFT, CDirections::NONE));

    const auto isHeld = [] { return Keys::isKeyPressed(AppCanvas::KEY_LEFT); };
    _application.keyChanged(Key::Left, true);
    EXPECT_THAT(watch(2, isHeld), ElementsAre(true, true));
    _application.keyChanged(Key::Left, false);
    EXPECT_THAT(watch(1, isHeld), ElementsAre(false));
}

TEST_F(InputTest, AHeldKeyRepeatsAfterItsDelay) {
    tick();
    _application.keyChanged(Key::Down, true);
    const int pressTime = Keys::shouldDoDelayedKeyDrivenAction(0, 100);
    EXPECT_GT(pressTime, 0);

    const auto acts = [=] { return Keys::shouldDoDelayedKeyDrivenAction(pressTime, 100) > 0; };
    EXPECT_THAT(watch(3, acts), ElementsAre(false, true, true));
    _application.keyChanged(Key::Down, false);
    EXPECT_FALSE(acts());
}

TEST_F(InputTest, DigitsBetweenStarAndHashMakeACode) {
    type("*#*12#*1*2##7#");
    EXPECT_THAT(noted().cheats, ElementsAre(0x12, 0x2, -1, -9));
}

TEST_F(InputTest, TheTestModeShowsItsBannerForAWhile) {
    const auto isCornerWhite = [this] {
        _host.graphics()->setColor(0);
        _host.graphics()->fillRect(0, 0, 1, 1);
        tick();
        return (_host.frame().at(0, 0) & 0xFFFFFF) == 0xFFFFFF;
    };

    type("*101#");
    EXPECT_TRUE(isCornerWhite());
    _host.advance(2500);
    EXPECT_FALSE(isCornerWhite());
}

TEST_F(InputTest, TheDeveloperCodesScrollAndStepTheFontCheckAndToggleTheStringCheck) {
    type("*1031#*1031#*1032#*1031#");
    EXPECT_EQ(TextChecks::_fontCheckYOffset, 2);
    type("*103#*102#");
    EXPECT_EQ(TextChecks::_fontCheckYOffset, 2) << "neither check runs before the platform is initialised";
    EXPECT_FALSE(TextChecks::_stringCheckResult);

    Startup::_platformInitialized = true;
    type("*103#");
    EXPECT_EQ(TextChecks::_fontCheckYOffset, 0);

    type("*102#");
    ASSERT_TRUE(TextChecks::_stringCheckResult);
    EXPECT_EQ(TextChecks::_stringCheckResult->length(), 0);
    type("*102#");
    EXPECT_FALSE(TextChecks::_stringCheckResult);
    EXPECT_THAT(noted().cheats,
                ElementsAre(0x1031, 0x1031, 0x1032, 0x1031, 0x103, 0x102, 0x103, 0x102, 0x102));
}

TEST_F(InputTest, EveryPressAndReleaseIsSeenHoweverQuick) {
    for (int tap = 0; tap < 2; ++tap) {
        touch(Began, 10, 10);
        touch(Moved, 11, 10);
        touch(Ended, 12, 10);
    }
    const auto state = [] { return Pointers::getPointerCount() > 0 ? Pointers::_pointerData[0].state : 0; };
    EXPECT_THAT(watch(5, state), ElementsAre(PRESSED, RELEASED, PRESSED, RELEASED, 0));

    touch(Began, 10, 10);
    EXPECT_THAT(watch(3, state), ElementsAre(PRESSED, DRAGGED, DRAGGED));
}

TEST_F(InputTest, FingersMoveUpWhenAnOlderOneGoesAndExtraOnesAreIgnored) {
    for (int id = 0; id <= Pointers::MAX_POINTERS; ++id) touch(Began, 10 * id, 5, id);
    EXPECT_THAT(watch(1, Pointers::getPointerCount), ElementsAre(Pointers::MAX_POINTERS));

    touch(Ended, 0, 5, 0);
    touch(Moved, 99, 5, 1);
    EXPECT_THAT(watch(2, [] { return Pointers::px; }), ElementsAre(0, 99));
    EXPECT_EQ(Pointers::getPointerDownX(0), 10);
    EXPECT_EQ(Pointers::getPointerCount(), Pointers::MAX_POINTERS - 1);
}

TEST_F(InputTest, AnElementActsOnlyWhenPressedAndReleasedInside) {
    constexpr int INSIDE = 100;
    constexpr int OUTSIDE = -5;
    const auto button = [] { return Pointers::resolvePointerActions(1, 1, false, true); };

    const std::tuple<int, int, std::vector<int>> cases[] = {
        {INSIDE, INSIDE, {OVER, ACTS, 0}}, {INSIDE, OUTSIDE, {OVER, 0, 0}}, {OUTSIDE, INSIDE, {0, 0, 0}}};
    for (const auto& [from, to, answers] : cases) {
        touch(Began, from, INSIDE);
        touch(Ended, to, INSIDE);
        EXPECT_EQ(watch(3, button), answers);
    }

    // A press does not carry over into another visit.
    touch(Began, INSIDE, INSIDE);
    watch(1, button);
    enter(CViews::INITIAL_WAIT);
    touch(Ended, INSIDE, INSIDE);
    EXPECT_THAT(watch(1, button), ElementsAre(0));
}

TEST_F(InputTest, AnElementThatActsOnDownRepeatsAndNotAgainAtRelease) {
    const auto acts = [] { return (Pointers::resolvePointerActions(1, 1, true, true) & ACTS) != 0; };

    touch(Began, 10, 10);
    EXPECT_THAT(watch(11, acts), ElementsAre(1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0));
    touch(Ended, 10, 10);
    EXPECT_THAT(watch(1, acts), ElementsAre(0));
}

TEST_F(InputTest, ADragMakesASwipeEachTimeItHasGoneFarEnough) {
    const auto gesture = [] {
        Gestures::updatePointerGestures();
        return std::exchange(Gestures::s_currentPointerGesture, CControls::GESTURE_NONE);
    };
    touch(Began, 200, 200);
    watch(1, gesture);

    const int steps[][3] = {{220, 200, CControls::GESTURE_NONE}, {240, 100, CControls::GESTURE_RIGHT},
                            {250, 100, CControls::GESTURE_NONE}, {250, 130, CControls::GESTURE_DOWN},
                            {200, 130, CControls::GESTURE_LEFT}, {200, 100, CControls::GESTURE_UP}};
    for (const auto& [x, y, expected] : steps) {
        touch(Moved, x, y);
        EXPECT_THAT(watch(1, gesture), ElementsAre(expected)) << x << ", " << y;
    }
}

}  // namespace
}  // namespace rida::testing
