// Where glyphs land: runs, lines with markup, blocks, and the developer's checks.
#include "defaultpkg/framework/text/TextDrawing.h"

#include "defaultpkg/framework/application/Startup.h"
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/framework/text/TextChecks.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "javax/microedition/lcdui/Font.h"
#include "tests/framework/painting/PaintingTest.h"

namespace rida::testing {
namespace {

class TextDrawingTest : public PaintingTest {
protected:
    /// Draws the lines of a text in an element 200 wide.
    void drawLines(const char* utf8, std::initializer_list<short> lengths) {
        clearFrame();
        const ScopedElement element(0, 0, 200, 100);
        TextDrawing::_drawMultiLineString(_g, 0, 0, text(utf8), 0, lengths, -1, 0,
                                          static_cast<int>(lengths.size()), HEADING, BODY, ANCHOR_TOP_LEFT,
                                          true);
    }

    /// The first row that a column of the frame has anything in.
    int topOfColumn(int x) const {
        const host::Bitmap frame = _host.frame();
        int y = 0;
        while (y < frame.height && frame.at(x, y) == 0xFFFFFFFF) ++y;
        return y;
    }
};

TEST_F(TextDrawingTest, GlyphsOverlapEachOtherButNotBlanks) {
    EXPECT_EQ(TextDrawing::drawString(NARROW, "aib c\u00ADé"_s, 0, 20, ANCHOR_TOP_LEFT), 43);
    EXPECT_EQ(glyphsAt(20), "a0 i8 b10 c25 e33");
    EXPECT_EQ(glyphsAt(8), "'33");
}

TEST_F(TextDrawingTest, AnchorsPlaceARun) {
    const int cases[][3] = {
        {ANCHOR_TOP_LEFT, 100, 103},
        {ANCHOR_CENTER, 90, 93},
        {Graphics::RIGHT | Graphics::BOTTOM, 80, 83},
        {Graphics::LEFT | Graphics::BASELINE, 100, 88},
    };
    for (const auto& [anchor, left, top] : cases) {
        clearFrame();
        TextDrawing::drawString(HEADING, "ab"_s, 100, 100, anchor);
        EXPECT_EQ(topOfColumn(left), top) << anchor;
    }

    clearFrame();
    const ScopedElement element(50, 50, 100, 40);
    TextDrawing::drawItemName(BODY, "ab"_s, Graphics::RIGHT | Graphics::BOTTOM);
    EXPECT_EQ(glyphsAt(78), "a130 b140");
}

TEST_F(TextDrawingTest, AMissingGlyphIsARedBoxAndABrokenFontIsNothing) {
    const host::Bitmap blank = _host.frame();
    for (const int font : {CIRCULAR, FIXED, GLYPHLESS, CUSTOM, 12})
        EXPECT_EQ(TextDrawing::drawString(font, "a~"_s, 0, 0, ANCHOR_TOP_LEFT), 0) << font;
    EXPECT_EQ(TextDrawing::drawString(BODY, nullptr, 0, 0, ANCHOR_TOP_LEFT), 0);
    EXPECT_TRUE(_host.frame() == blank);

    TextDrawing::drawString(BODY, "~b"_s, 0, 0, ANCHOR_TOP_LEFT);
    EXPECT_EQ(colorAt(9, 11), 0xFF0000);
    EXPECT_EQ(glyphsAt(0), "b10");
}

TEST_F(TextDrawingTest, ASystemFontDrawsAsWideAsItMeasures) {
    for (const int font : {SYSTEM, SPACED}) {
        clearFrame();
        EXPECT_EQ(TextDrawing::drawString(font, "HHH"_s, 0, 50, Graphics::LEFT | Graphics::VCENTER),
                  TextMetrics::stringWidth(font, "HHH"_s));
        EXPECT_THAT(_host.frame().pixels, ::testing::Contains(0xFF800000));
    }
}

TEST_F(TextDrawingTest, ASystemFontIsCentredOnItsHeightAndThenMovedByItsOffset) {
    TextDrawing::drawString(SPACED, "H"_s, 20, 50, Graphics::LEFT | Graphics::VCENTER);
    const host::Bitmap centred = _host.frame();

    clearFrame();
    const Reference<Fonts::Font>& face = Fonts::systemFontOf(SPACED);
    _g->setFont(face);
    _g->setColor(0x800000);
    _g->drawString("H"_s, 20, 50 - face->getHeight() / 2 + 4, Graphics::LEFT | Graphics::TOP);
    EXPECT_TRUE(_host.frame() == centred);
    EXPECT_EQ(TextMetrics::getBaselinePosition(SPACED), 4);
}

TEST_F(TextDrawingTest, TheWavyFontRidesASineThatMovesWithTime) {
    advance(384);  // a quarter of a turn
    TextDrawing::drawString(WAVY, "a"_s, 0, 100, ANCHOR_TOP_LEFT);
    TextDrawing::drawString(WAVY, "b"_s, 205, 100, ANCHOR_TOP_LEFT);  // half a wave further
    EXPECT_EQ(topOfColumn(0), 104);
    EXPECT_EQ(topOfColumn(205), 96);
}

TEST_F(TextDrawingTest, MarkupPlacesTheRunsOfALine) {
    const char* cases[][2] = {
        {"{c}ab  |", "a90 b100"},         {"{i}ab", "a48 b58"},          {"a{t}b{t}c", "a0 b48 c96"},
        {"ab{r}12", "a0 b10 1180 2190"},  {"a}b{x}c", "a0 }10 b20 c30"}, {"a{b", "a0"},
        {"a\u00ADb\u00AD", "a0 b10 -20"},
    };
    for (const auto& [line, glyphs] : cases) {
        drawLines(line, {static_cast<short>(text(line)->length())});
        EXPECT_EQ(glyphsAt(0), glyphs) << line;
    }
}

TEST_F(TextDrawingTest, ParagraphsKeepTheirFontAndAlignment) {
    drawLines("{h}a b|*{i}c d|e", {5, 2, 6, 2, 1});
    EXPECT_EQ(glyphsAt(3), "a0");
    EXPECT_EQ(glyphsAt(23), "b0");
    EXPECT_EQ(glyphsAt(40), "*0 c10");
    EXPECT_EQ(glyphsAt(52), "d48");
    EXPECT_EQ(glyphsAt(64), "e0");
}

TEST_F(TextDrawingTest, ABlockIsAnchoredAsAWhole) {
    TextDrawing::drawMultiLineStringNoScroll(_g, 100, 100, 50, 64, "abc de"_s, HEADING, BODY, ANCHOR_CENTER);
    EXPECT_EQ(glyphsAt(119), "");
    EXPECT_EQ(glyphsAt(120), "a110 b120 c130");
    EXPECT_EQ(glyphsAt(143), "d115 e125");

    TextDrawing::drawMultiLineStringNoScroll(_g, 0, 0, 50, 64, "abc de"_s, HEADING, BODY, Graphics::BOTTOM);
    EXPECT_EQ(topOfColumn(0), 40);
}

TEST_F(TextDrawingTest, TheStringCheckNamesWhatIsWrongWithAUse) {
    constexpr int BANNER = 68;  // 390 by 21
    constexpr int ANYWHERE = 1;
    const std::string word(40, 'a');
    std::string manyLines;
    for (int line = 0; line < 21; ++line) manyLines += "a|";

    const auto check = [](const std::string& whole, int layout, bool box, bool paged) {
        return TextChecks::_validateString(text(whole), HEADING, BODY, layout, box, paged);
    };
    EXPECT_EQ(check("{c}fine|", BANNER, false, false), TextChecks::VALID);
    EXPECT_EQ(check("a~", BANNER, false, false), TextChecks::UNDEFINED_GLYPH);
    EXPECT_EQ(check("a~", BANNER, true, false), TextChecks::UNDEFINED_GLYPH);
    EXPECT_EQ(check(word, BANNER, false, false), TextChecks::TOO_WIDE);
    EXPECT_EQ(check(word, ANYWHERE, false, false), TextChecks::VALID);
    EXPECT_EQ(check("a|b", BANNER, true, false), TextChecks::TOO_HIGH);
    EXPECT_EQ(check(word, BANNER, true, true), TextChecks::BROKEN_WORD);
    EXPECT_EQ(check(manyLines, BANNER, true, true), TextChecks::VALID);
    EXPECT_EQ(TextChecks::_isValidTextBoxContent(text(manyLines), 100, HEADING, BODY, false),
              TextChecks::TOO_MANY_LINES);
}

TEST_F(TextDrawingTest, TheFontCheckStepsThroughTheBitmapFontsThatAreResident) {
    TextChecks::_checkBitmapFonts();
    EXPECT_EQ(TextChecks::_fontToCheck, -1) << "the platform is not initialised";

    Startup::_platformInitialized = true;
    TextChecks::_checkBitmapFonts();
    EXPECT_THAT(TextChecks::_fontCheckString->toUtf8(),
                ::testing::AllOf(::testing::StartsWith("!\"#"), ::testing::EndsWith("|}é")));
    TextChecks::_paintFontCheckResults(_g, SCREEN_WIDTH, SCREEN_HEIGHT);
    EXPECT_THAT(textAt(108), ::testing::StartsWith("!\"#"));

    for (const int font : {1, 2, 3, 10, -1}) {
        TextChecks::_checkBitmapFonts();
        EXPECT_EQ(TextChecks::_fontToCheck, font);
    }
    EXPECT_FALSE(TextChecks::_fontCheckString);
}

}  // namespace
}  // namespace rida::testing
