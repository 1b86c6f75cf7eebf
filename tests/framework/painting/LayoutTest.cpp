// Fonts, markup, measuring and line breaking.
#include "defaultpkg/constants/CList.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/framework/text/Lists.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "javax/microedition/lcdui/Font.h"
#include "tests/framework/painting/PaintingTest.h"

namespace rida::testing {
namespace {

class LayoutTest : public PaintingTest {
protected:
    /// The lines of a text with "/" between them.
    static std::string broken(int font, int width, std::string_view utf8) {
        const Reference<String> whole = text(utf8);
        std::string lines;
        for (int start = 0, length; (length = TextMetrics::nextLine(font, width, whole, start)) > 0;
             start += length)
            lines += (start > 0 ? "/" : "") + whole->substring(start, start + length)->toUtf8();
        return lines;
    }

    static std::string repeated(std::string_view unit, int times) {
        std::string all;
        while (times-- > 0) all += unit;
        return all;
    }
};

TEST_F(LayoutTest, CharacterMapsTellGlyphsFromBlanksAndGaps) {
    const PagedMap& characters = Fonts::characterMapOf(BODY);
    EXPECT_EQ(Fonts::_getGlyphForChar(characters, u'a'), 'a');
    EXPECT_EQ(Fonts::_getGlyphForChar(characters, u' '), Fonts::BLANK_GLYPH);
    for (const char16_t gap : {u'~', u'\x90', u'è', u'•'})
        EXPECT_EQ(Fonts::_getGlyphForChar(characters, gap), Fonts::MISSING_GLYPH) << int{gap};

    EXPECT_EQ(Fonts::_getGlyphForChar(characters, u'é'), 'e');
    EXPECT_EQ(Fonts::_getAccentForChar(Fonts::accentMapOf(BODY), u'é'), '\'');
    EXPECT_EQ(Fonts::_getAccentForChar(Fonts::accentMapOf(BODY), u'è'), Fonts::NO_ACCENT);
    EXPECT_EQ(Fonts::getFontData(BODY, 7), GLYPHS);
    EXPECT_EQ(Fonts::getFontData(BODY, 5), -2);
}

TEST_F(LayoutTest, AFontFileThatIsCutShortChangesNothing) {
    const ResourceBytes whole = fontFile();
    for (std::size_t length = 0; length < whole.size(); length += 7) {
        _host.addResource("fnt", std::span(whole).first(length));
        Fonts::_initFontSupport();
        ASSERT_EQ(TextMetrics::stringWidth(NARROW, "hi"_s), 12) << length;
    }
    EXPECT_EQ(_host.log().count("/fnt"), 1);
}

TEST_F(LayoutTest, RunsAreMeasuredByTheKindOfFont) {
    const struct {
        int font;
        const char* run;
        int width;
    } cases[] = {
        {BODY, "", 0},         {BODY, "{h}ab|", 20},  {BODY, "a{unclosed", 10}, {BODY, "a\u00ADb\u200Bc", 30},
        {BODY, "a•", 30},      {NARROW, "ab", 18},    {NARROW, "a b", 25},      {NARROW, "a  i", 24},
        {WAVY, "abc", 30},     {FIXED, "", 0},        {FIXED, "abc", 19},       {CUSTOM, "abc", 0},
        {CIRCULAR, "abc", 0},  {GLYPHLESS, "abc", 0}, {-1, "abc", 0},           {12, "abc", 0},
        {SPACED, "{c}{h}", 0}, {SPACED, " ", 0},
    };
    for (const auto& [font, run, width] : cases)
        EXPECT_EQ(TextMetrics::stringWidth(font, text(run)), width) << font << ": " << run;

    EXPECT_EQ(TextMetrics::stringWidth(BODY, nullptr), 0);
    EXPECT_EQ(TextMetrics::substringWidth(NARROW, arrayOf<char16_t>({u'a', u'i', u'b'}), 1, 2), 12);
    EXPECT_EQ(TextMetrics::stringWidth(SPACED, "{h}ab "_s), TextMetrics::stringWidth(SYSTEM, "ab"_s) + 3);
}

TEST_F(LayoutTest, HeightsAndBaselines) {
    const int cases[][3] = {{BODY, 12, 10},   {HEADING, 20, 13}, {WAVY, 12, 10},   {FIXED, 9, 8},
                            {CUSTOM, 15, 11}, {CIRCULAR, 0, 0},  {GLYPHLESS, 0, 0}};
    for (const auto& [font, height, baseline] : cases) {
        EXPECT_EQ(TextMetrics::getFontHeight(font), height) << font;
        EXPECT_EQ(TextMetrics::getBaselinePosition(font), baseline) << font;
    }

    // A system font has the platform font's metrics; one of fixed metrics has the same width for every
    // character.
    const auto& platformFont = Fonts::systemFontOf(SYSTEM);
    EXPECT_EQ(TextMetrics::getFontHeight(SYSTEM), platformFont->getHeight());
    EXPECT_EQ(TextMetrics::getBaselinePosition(SYSTEM), platformFont->getBaselinePosition());
    EXPECT_EQ(std::tuple(TextMetrics::charWidth(FIXED, u'i'), TextMetrics::charWidth(FIXED, u'W')),
              std::tuple(7, 7));
    EXPECT_EQ(TextMetrics::charWidth(CUSTOM, u'a'), 0);
}

TEST_F(LayoutTest, LinesBreakWhereAReaderExpects) {
    const struct {
        int width;
        const char* lines;
    } cases[] = {
        {55, "abc /def"},    {35, "abc   /def"},  {500, "ab|/|/cd"}, {85, "ab /12 345"},
        {85, "ab /word :"},  {75, "well-/known"}, {55, "a /-bcd"},   {45, "abc\u00AD/def"},
        {51, "ab\u200Bcde"}, {40, "abc/def/g"},   {70, "{t}ab/c"},   {81, "{i}abcdefg /abc/def"},
        {5, "a/b"},          {0, "a/b"},          {45, "abc "},
    };
    for (const auto& [width, lines] : cases) {
        std::string whole = lines;
        std::erase(whole, '/');
        EXPECT_EQ(broken(BODY, width, whole), lines) << width;
    }

    EXPECT_EQ(broken(CUSTOM, 10, "no width at all"), "no width at all");
    EXPECT_EQ(broken(NARROW, 37, "abcdef"), "abcd/ef");
    EXPECT_EQ(broken(FIXED, 20, "abcd"), "ab/cd") << "each character is as wide as the first";
}

TEST_F(LayoutTest, TheWidestLineIsRemembered) {
    TextMetrics::_maxLineWidth = 0;
    broken(BODY, 100, "{t}x");
    EXPECT_EQ(TextMetrics::_maxLineWidth, 58);
}

TEST_F(LayoutTest, TextHeightFollowsHeadingsAndStopsAtItsLimits) {
    const auto height = [](int limit, const std::string& whole) {
        return TextMetrics::getTextHeight(55, limit, text(whole), HEADING, BODY);
    };

    EXPECT_EQ(height(100, "{h}abc def|ghi"), 20 + 20 + 12);
    EXPECT_THAT(std::span(TextMetrics::_noScrollLineLengths).first(4), ::testing::ElementsAre(7, 4, 3, -1));

    EXPECT_EQ(height(100, "a{h}b"), 12);
    EXPECT_EQ(height(13, "a|b|c"), 24);
    EXPECT_EQ(height(1000, repeated("a|", 19)), 19 * 12);
    EXPECT_EQ(height(1000, repeated("a|", 20)), 1001);

    EXPECT_EQ(height(100, ""), 0);
    EXPECT_THAT(TextMetrics::_noScrollLineLengths, ::testing::Each(-1));
}

TEST_F(LayoutTest, ALineOutOfContextFindsTheFontOfItsParagraph) {
    const Reference<String> whole = "{h}title words|body words"_s;
    EXPECT_EQ(Markup::_getFontForLine(-1, whole, 9, HEADING, BODY), HEADING);
    EXPECT_EQ(Markup::_getFontForLine(-1, whole, 20, HEADING, BODY), BODY);
}

TEST_F(LayoutTest, AListWindowFillsItsAreaFromBothSidesAndKeepsTheSelectionInIt) {
    constexpr int ROWS = 6;  // of 45 pixels: four fit in a screen list's 196, with 16 to spare
    constexpr int SCREEN = CList::LIST_TYPE_SCREEN;
    ViewHandler::_currentView = CViews::OPTIONS_MENU;
    Commands::_menuItems = makeArray<int>(ROWS);
    Commands::_menuItemCount = ROWS;

    const struct {
        int listType, first, selected;
        bool keepSelected;
        int shownFirst, shownCount, spare;
    } cases[] = {
        {SCREEN, 5, 5, false, 2, 4, 16},  // rows above are taken in when the window runs out below
        {SCREEN, 0, 5, true, 2, 4, 16},   // down to the selection, then rows leave at the top
        {SCREEN, 3, 1, true, 1, 4, 16},   // up to the selection
        {SCREEN, 1, 0, false, 1, 4, 16}, {CList::LIST_TYPE_SMALL_MENU, 4, 0, false, 0, ROWS, 241},
    };
    for (const auto& [listType, first, selected, keepSelected, shownFirst, shownCount, spare] : cases) {
        Lists::firstVisibleListItem = first;
        Lists::keepSelectedVisible = keepSelected;
        ViewHandler::_selectedMenuItemIndices[CViews::OPTIONS_MENU] = selected;
        EXPECT_EQ(Lists::formatList(listType), spare) << first << " " << selected;
        EXPECT_EQ(Lists::firstVisibleListItem, shownFirst) << first << " " << selected;
        EXPECT_EQ(Lists::visibleListItemCount, shownCount) << first << " " << selected;
    }
}

TEST_F(LayoutTest, TemplatesAndTimes) {
    EXPECT_EQ(Markup::expandTags("{1}{0}, {0} {10} {h} {} {0"_s, {"<{0}>"_s, nullptr})->toUtf8(),
              "<{0}>, <{0}> {10} {h} {} {0");

    EXPECT_EQ(Markup::formatTime(65'039, true)->toUtf8(), "1:05:03");
    EXPECT_EQ(Markup::formatTime(754'999, false)->toUtf8(), "12:34");
}

}  // namespace
}  // namespace rida::testing
