// Scrolling, paging, dragging and typing in a text box.
#include "defaultpkg/framework/text/TextBox.h"

#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/constants/CDirections.h"
#include "defaultpkg/framework/application/Lifecycle.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "tests/framework/painting/PaintingTest.h"

namespace rida::testing {
namespace {

using Mode = TextBox::Mode;

constexpr const char* EIGHT_LINES = "a|b|c|d|e|f|g|h";

class TextBoxTest : public PaintingTest {
protected:
    /// The box is at the top of the screen, and exactly three lines high.
    void open(Mode mode, std::string_view whole, bool pageBreaks = false) {
        _box = makeReference<TextBox>(mode, pageBreaks);
        _box->_init(packRect(0, 0, 100, 36), BODY, HEADING, CCommands::MORE);
        _box->_setText(text(whole));
    }

    /// Paints the box, and reads the top row of each line's place in it and of the place below it.
    std::string page() {
        clearFrame();
        _box->paint(_g, 0, 0);
        return textAt(0) + textAt(12) + textAt(24) + textAt(36);
    }

    int scrolledPixels() const { return 12 * _box->firstVisibleLine() - _box->firstLineY(); }

    void paintWithPointer(int y, int state) {
        Pointers::_setPointer(50, y, state, 0);
        Pointers::updatePointers();
        page();
    }

    void tick(int milliseconds = 60) {
        advance(milliseconds);
        _box->_tick();
    }

    Reference<TextBox> _box;
};

TEST_F(TextBoxTest, MoreIsOfferedOnlyWhileTextIsHidden) {
    const struct {
        Mode mode;
        const char* whole;
        bool more;
    } cases[] = {
        {Mode::Line, "", false},        {Mode::Line, "a|b|c| | ", false}, {Mode::Line, "a|b|c|d", true},
        {Mode::Line, "{h}a|b|c", true}, {Mode::Pixel, "a|b", false},      {Mode::Pixel, "a|b|c", true},
    };
    for (const auto& [mode, whole, more] : cases) {
        open(mode, whole);
        EXPECT_EQ(_box->_getMoreCommand(), more ? CCommands::MORE : CCommands::NONE) << whole;
        EXPECT_FALSE(_box->canScrollUp());
    }

    _box->_setText(nullptr);
    EXPECT_EQ(page(), "");
}

TEST_F(TextBoxTest, LinesScrollOneByOneAndStopAtBothEnds) {
    open(Mode::Line, "a|b|c|d");
    _box->_scroll(CDirections::UP);
    EXPECT_EQ(page(), "abc");

    for (int step = 0; step < 3; ++step) _box->_scroll(CDirections::DOWN);
    EXPECT_EQ(page(), "bcd");

    _box->_scroll(CDirections::UP);
    EXPECT_EQ(page(), "abc");
    EXPECT_FALSE(_box->canScrollUp());
}

TEST_F(TextBoxTest, AHeldKeyRepeatsAfterAPause) {
    constexpr int KEY_DOWN = -2;
    open(Mode::Line, EIGHT_LINES);
    advance(60);
    Keys::_keyPressed(KEY_DOWN);

    tick();
    tick(700);
    EXPECT_EQ(page(), "bcd");

    tick();
    tick();
    EXPECT_EQ(page(), "def");
}

TEST_F(TextBoxTest, PageBreaksHoldInBothDirections) {
    open(Mode::Line, "a{p}|b|c{p}|d|e|f|g", true);
    for (const char* shown : {"a", "bc", "def"}) {
        EXPECT_EQ(page(), shown);
        _box->nextPage();
    }
    EXPECT_EQ(page(), "g");

    for (const char* shown : {"def", "bc", "a"}) {
        _box->_scroll(CDirections::UP);
        EXPECT_EQ(page(), shown);
    }
}

TEST_F(TextBoxTest, ASmoothBoxRepeatsItsLastLineOnTheNextPage) {
    open(Mode::Pixel, EIGHT_LINES);
    _box->nextPage();
    EXPECT_EQ(page(), "cde");

    _box->previousPage();
    EXPECT_EQ(page(), "abc");
    EXPECT_FALSE(_box->canScrollUp());
}

TEST_F(TextBoxTest, KeysMoveASmoothBoxTwoPixelsAtATime) {
    open(Mode::Pixel, EIGHT_LINES);
    for (int step = 1; step <= 40; ++step) {
        _box->_scroll(CDirections::DOWN);
        ASSERT_EQ(scrolledPixels(), std::min(2 * step, 62));
    }
    for (int step = 1; step <= 40; ++step) {
        _box->_scroll(CDirections::UP);
        ASSERT_EQ(scrolledPixels(), std::max(62 - 2 * step, 0));
    }
}

TEST_F(TextBoxTest, ADraggedTextGlidesOnAndComesToRest) {
    open(Mode::Pixel, EIGHT_LINES);
    paintWithPointer(30, Pointers::POINTER_PRESSED);
    paintWithPointer(20, Pointers::POINTER_DRAGGED);
    EXPECT_EQ(scrolledPixels(), 5);

    paintWithPointer(20, Pointers::POINTER_RELEASED);
    EXPECT_EQ(scrolledPixels(), 8);

    for (int paint = 0; paint < 20; ++paint) page();
    EXPECT_EQ(scrolledPixels(), 8 + 2 + 2 + 1 + 1 + 1);

    // Keys step by 2 pixels from an odd place; the top still stops them where the text began.
    for (int step = 0; step < 8; ++step) _box->_scroll(CDirections::UP);
    EXPECT_EQ(scrolledPixels(), 0);
    EXPECT_FALSE(_box->canScrollUp());
}

TEST_F(TextBoxTest, APressOutsideDragsNothing) {
    open(Mode::Pixel, EIGHT_LINES);
    paintWithPointer(60, Pointers::POINTER_PRESSED);
    paintWithPointer(10, Pointers::POINTER_DRAGGED);
    EXPECT_EQ(scrolledPixels(), 0);
}

TEST_F(TextBoxTest, TextBeyondTheLastLineIsOutOfReach) {
    for (const Mode mode : {Mode::Line, Mode::Pixel}) {
        open(mode, std::string(200, '|') + "z");
        for (int turn = 0; turn < 100 && _box->canScrollDown(); ++turn) _box->nextPage();
        EXPECT_FALSE(_box->canScrollDown());
        EXPECT_EQ(_box->firstVisibleLine() + _box->visibleLineCount(), TextBox::MAX_LINES);
    }
}

TEST_F(TextBoxTest, TypingRevealsAPageAndMoreFirstCompletesIt) {
    open(Mode::Typing, "abcde|fg|h|ij");
    tick();
    EXPECT_EQ(page(), "ab");
    tick();
    EXPECT_EQ(page(), "abcd");

    _box->_scroll(CDirections::DOWN);
    EXPECT_EQ(page(), "abcdefgh");

    _box->nextPage();
    EXPECT_EQ(page(), "");
    EXPECT_EQ(_box->_getMoreCommand(), CCommands::MORE);
    tick();
    EXPECT_EQ(page(), "ij");
    EXPECT_EQ(_box->_getMoreCommand(), CCommands::NONE);

    _box->_scroll(CDirections::UP);
    for (int step = 0; step < 5; ++step) tick();
    EXPECT_EQ(page(), "fg") << "between full repaints only the line being typed is drawn";

    Lifecycle::_applicationSuperState = Lifecycle::STATE_SUSPENDED;  // which asks for full repaints
    EXPECT_EQ(page(), "abcdefg") << "a full repaint also draws the lines typed already";
}

}  // namespace
}  // namespace rida::testing
