// Nested elements, the loading bar, the splash screens and the developer's keypad.
#include "defaultpkg/framework/drawing/CanvasOverlays.h"
#include "defaultpkg/framework/drawing/DecoratedBox.h"
#include "defaultpkg/framework/drawing/SplashScreens.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "tests/framework/painting/PaintingTest.h"

namespace rida::testing {
namespace {

constexpr int WHITE = 0xFFFFFF;

class DrawingTest : public PaintingTest {
protected:
    /// One frame of the keypad, so long after the last.
    void touch(int after, int x, int y, int state) {
        advance(after);
        Pointers::_setPointer(x, y, state, 0);
        Pointers::updatePointers();
        clearFrame();
        CanvasOverlays::_paintPointerDebugEntryScreen(_g);
    }

    void hold(int after, int duration, int x, int y) {
        touch(after, x, y, Pointers::POINTER_PRESSED);
        touch(duration, x, y, Pointers::POINTER_RELEASED);
        Pointers::updatePointers();
    }

    bool isKeypadShown() const { return colorAt(61, 41) == 0; }
};

TEST_F(DrawingTest, ElementsMoveTheDrawingTheClipAndThePointer) {
    Pointers::px = 45;
    Pointers::py = 35;
    {
        const ScopedElement outer(40, 30, 100, 50);
        EXPECT_EQ(Pointers::px, 5);
        {
            const ScopedElement inner(packRect(100, 50, 200, 200), 3, 4);
            EXPECT_EQ(Drawing::getCurrentItem(), packRect(63, 24, 200, 200));
            EXPECT_EQ(Drawing::_translatedX, 100);
            Drawing::useItem(0x111111);
        }
        EXPECT_EQ(Drawing::cw, 100);
        EXPECT_EQ(_g->getClipWidth(), 100);
    }
    EXPECT_EQ(colorAt(103, 54), 0x111111);
    EXPECT_EQ(colorAt(102, 54), WHITE);
    EXPECT_EQ(colorAt(140, 54), WHITE) << "outside the outer element";
    EXPECT_EQ(Pointers::py, 35);
}

TEST_F(DrawingTest, ElementsNestDeeplyAndSurviveAStrayClose) {
    for (int depth = 0; depth < 30; ++depth) Drawing::__if(1, 1, 100, 100, 1, 1);
    EXPECT_EQ(_g->getTranslateX(), 30);

    for (int depth = 0; depth < 31; ++depth) Drawing::_endIf();
    EXPECT_EQ(_g->getTranslateX(), 0);
    EXPECT_EQ(Drawing::getCurrentItem(), packRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT));
}

TEST_F(DrawingTest, TheLoadingBarFillsFromAnEighthToTheWhole) {
    const int cases[][3] = {{0, 20, 49}, {10, 20, 223}, {20, 20, 396}, {5, 0, 396}};
    for (const auto& [progress, total, darkUpTo] : cases) {
        SplashScreens::_paintLoadingBar(nullptr, progress, total);
        EXPECT_EQ(colorAt(40 + darkUpTo - 1, 142), DecoratedBox::_COLOR_PLATFORM_DARK_MENU_ITEM_FILL)
            << progress;
        EXPECT_NE(colorAt(40 + darkUpTo, 142), DecoratedBox::_COLOR_PLATFORM_DARK_MENU_ITEM_FILL) << progress;
    }
}

TEST_F(DrawingTest, ATallBoxHasALongerGloss) {
    const ScopedElement element(0, 0, 100, 30);
    DecoratedBox::_drawDecoratedBackground(false, false);
    EXPECT_EQ(colorAt(50, 6), DecoratedBox::_COLOR_PLATFORM_LIGHT_MENU_ITEM_FILL);
    DecoratedBox::_drawDecoratedBackground(false, true);
    EXPECT_EQ(colorAt(50, 8), DecoratedBox::_COLOR_PLATFORM_LIGHT_MENU_ITEM_TOP_FILL);
}

TEST_F(DrawingTest, SplashScreensFadeInAndFollowEachOtherEvenWithoutAPicture) {
    _host.addResource("splash-zvr.png", host::encodePng(host::Bitmap(2, 2, 0xFF000001)));
    _host.addResource("splash-game.png", host::encodePng(host::Bitmap(2, 2, 0xFF000003)));
    Drawing::useItem(0);
    game().hook_loadSplashScreen();

    const int frames[][2] = {
        {0, WHITE},
        {250, 0xA1DEE3},
        {250, 1},
        {2000, 1},
        {1999, SplashScreens::BACKGROUND_COLOR},
        {1, SplashScreens::BACKGROUND_COLOR},
        {1999, 3},
    };
    for (const auto& [after, color] : frames) {
        advance(after);
        game().paintView_SplashScreen();
        EXPECT_EQ(colorAt(240, 160), color);
        EXPECT_TRUE(game().hook_isSplashScreensToShow());
    }

    advance(1);
    game().paintView_SplashScreen();
    EXPECT_FALSE(game().hook_isSplashScreensToShow());
}

TEST_F(DrawingTest, OnlyTheExactGestureOpensTheKeypad) {
    const struct {
        int longPress, pause, x;
        bool opens;
    } cases[] = {
        {2999, 100, 59, false}, {3000, 1001, 59, false}, {3000, 100, 60, false}, {3000, 1000, 59, true}};

    for (const auto& [longPress, pause, x, opens] : cases) {
        hold(0, 0, 300, 300);
        hold(0, longPress, 10, 10);
        hold(pause, 100, x, 39);
        ASSERT_EQ(isKeypadShown(), opens) << longPress << ' ' << pause << ' ' << x;
    }

    touch(0, 60 + 134, 40 + 52, Pointers::POINTER_PRESSED);
    EXPECT_EQ(Keys::_lastKeyPress, '5');
    EXPECT_EQ(Pointers::getPointerCount(), 0);
    touch(0, 0, 0, Pointers::POINTER_RELEASED);

    hold(0, 0, 240, 250);
    EXPECT_FALSE(isKeypadShown());
}

}  // namespace
}  // namespace rida::testing
