#include "defaultpkg/framework/text/TextChecks.h"

#include <algorithm>

#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/framework/application/Startup.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"
#include "defaultpkg/framework/resources/Resources.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/framework/text/TextBox.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "java/io/DataInputStream.h"

namespace defaultpkg {

namespace {

using java::lang::viewOf;

constexpr int FONT_CHECK_COLOR = 0x666666;
constexpr int PASSED_COLOR = 0x00FF00;
constexpr int FAILED_COLOR = 0xFF0000;

constexpr int ALL_GROUPS = -1;
constexpr int END_OF_USES = -1;
enum UseKind { SINGLE_LINE = 0, TEXT_BOX = 1, PAGED_TEXT_BOX = 2 };

/// The room that a string has in one of the places where it is shown.
struct Layout {
    int id;
    int width;
    int height;
};

constexpr Layout LAYOUTS[] = {
    {2, 476, 26},  {49, 416, 25}, {50, 366, 21}, {60, 390, 42}, {65, 311, 161}, {67, 303, 114},
    {68, 390, 21}, {69, 290, 42}, {74, 296, 77}, {76, 416, 22}, {82, 298, 42},
};

Layout layoutOf(int id) {
    const auto* layout = std::ranges::find(LAYOUTS, id, &Layout::id);
    return layout != std::end(LAYOUTS) ? *layout : Layout{id, 0xFFFF, 0xFFFF};
}

/// The checks need the fonts, and the string check borrows the loader's stream.
bool canRunChecks() {
    return Startup::_platformInitialized && !ResourceLoader::isLoadRunning();
}

bool canShowGlyphs(int font) {
    const FontDescriptor& descriptor = Fonts::descriptorOf(font);
    return descriptor.isBitmap() && Outfits::getOutfitImage(descriptor.glyphOutfit(), 0) &&
           Outfits::getOutfitImage(descriptor.accentOutfit(), 0);
}

Reference<String> charactersWithGlyphs(const PagedMap& characters) {
    StringBuffer text;
    for (int code = 0; code < characters.pageCount() * PagedMap::PAGE_SIZE; ++code) {
        const auto character = static_cast<char16_t>(code);
        const int glyph = Fonts::_getGlyphForChar(characters, character);
        if (glyph != Fonts::BLANK_GLYPH && glyph != Fonts::MISSING_GLYPH) text.append(character);
    }
    return text.toString();
}

void loadStringsAtOnce(int groups) {
    ResourceLoader::_resourceGroupsToLoadOld = groups;
    Strings::_prepareStringResourceLoading();
    Strings::_openStringDataStreamIfNeeded();
    while (!Strings::_loadNextString()) continue;
}

bool mayEndLine(char16_t unit) {
    return unit == u' ' || unit == u'-' || unit == Markup::PARAGRAPH_END || Markup::isBreakMark(unit);
}

}  // namespace

void TextChecks::initStatics() {
    releaseStatics();
    _fontToCheck = -1;
    _fontCheckYOffset = 0;
}

void TextChecks::releaseStatics() {
    _fontCheckString = nullptr;
    _stringCheckResult = nullptr;
}

void TextChecks::_checkBitmapFonts() {
    if (!canRunChecks()) return;

    _fontCheckYOffset = 0;
    while (++_fontToCheck < CFonts::COUNT) {
        if (!canShowGlyphs(_fontToCheck)) continue;
        _fontCheckString = charactersWithGlyphs(Fonts::characterMapOf(_fontToCheck));
        return;
    }

    _fontToCheck = -1;
    _fontCheckString = nullptr;
    ViewPainting::requestRepaint(true);
}

void TextChecks::_checkStrings() {
    if (!canRunChecks()) return;

    if (_stringCheckResult) {
        _stringCheckResult = nullptr;
        ViewPainting::requestRepaint(true);
        return;
    }

    const int residentGroups = ResourceLoader::_resourceGroupsToLoadOld;
    loadStringsAtOnce(ALL_GROUPS);
    _stringCheckResult = reportOnStringUses();
    loadStringsAtOnce(residentGroups);
}

Reference<String> TextChecks::reportOnStringUses() {
    const Reference<DataInputStream> uses = Resources::openResource(_STRING_CHECK_RESOURCE_NAME);

    StringBuffer report;
    for (int id = uses->readShort(); id != END_OF_USES && !uses->hasFailed(); id = uses->readShort()) {
        const Reference<String> failures = reportOnString(*uses, Strings::getString(id));
        if (failures->length() == 0) continue;

        if (report.length() > 0) report.append("; "_s);
        report.append(id).append(u'=').append(failures);
    }
    // The list ends with its own mark; a list that stops before it was cut short.
    if (uses->hasFailed()) Resources::reportDamaged(_STRING_CHECK_RESOURCE_NAME);
    return report.toString();
}

/// Reads the uses of one string, and lists those that fail. A string that is absent fails none.
Reference<String> TextChecks::reportOnString(DataInputStream& uses, const Reference<String>& text) {
    StringBuffer failures;
    const int useCount = uses.readByte();

    for (int use = 0; use < useCount; ++use) {
        const int kind = uses.readByte();
        const int layout = uses.readUnsignedByte();
        const int font = uses.readByte();
        const int headingFont = kind == SINGLE_LINE ? font : uses.readByte();
        if (!text || uses.hasFailed()) continue;

        const int code =
            _validateString(text, headingFont, font, layout, kind != SINGLE_LINE, kind == PAGED_TEXT_BOX);
        if (code == VALID) continue;

        if (failures.length() > 0) failures.append(u',');
        failures.append(use).append(u':').append(code);
    }
    return failures.toString();
}

TextChecks::Code TextChecks::_validateString(const Reference<String>& text, int headingFont, int font,
                                             int layout, bool textBox, bool paged) {
    const Layout box = layoutOf(layout);
    const std::u16string_view units = viewOf(text);

    if (!textBox) {
        if (_refersToUndefinedGlyphs(text, 0, static_cast<int>(units.size()), font)) return UNDEFINED_GLYPH;
        if (TextMetrics::stringWidth(font, text) > box.width) return TOO_WIDE;
        return TextMetrics::getFontHeight(font) > box.height ? TOO_HIGH : VALID;
    }

    // A paged box need only hold one line at a time.
    const bool hasHeading = units.find(u"{h}") != units.npos;
    const int height = paged ? TextMetrics::getFontHeight(hasHeading ? headingFont : font)
                             : TextMetrics::getTextHeight(box.width, box.height, text, headingFont, font);
    if (height > box.height) return TOO_HIGH;
    return _isValidTextBoxContent(text, box.width, headingFont, font, paged);
}

TextChecks::Code TextChecks::_isValidTextBoxContent(const Reference<String>& text, int width, int headingFont,
                                                    int bodyFont, bool paged) {
    const std::u16string_view units = viewOf(text);
    int lines = 0;
    int font = -1;

    for (int position = 0; position < std::ssize(units); ++lines) {
        font = Markup::_getFontForLine(font, text, position, headingFont, bodyFont);
        const int length = TextMetrics::nextLine(font, width, text, position);
        if (_refersToUndefinedGlyphs(text, position, length, font)) return UNDEFINED_GLYPH;

        position += length;
        if (position < std::ssize(units) && !mayEndLine(units[position - 1])) return BROKEN_WORD;
    }
    return lines > (paged ? TextBox::MAX_LINES : TextMetrics::MAX_UNSCROLLED_LINES) ? TOO_MANY_LINES : VALID;
}

/// Only a bitmap font can lack a glyph.
bool TextChecks::_refersToUndefinedGlyphs(const Reference<String>& text, int start, int length, int font) {
    if (!Fonts::descriptorOf(font).isBitmap()) return false;

    return std::ranges::any_of(Markup::runOf(text, start, length), [font](char16_t unit) {
        const bool isMarkup =
            unit == u'{' || unit == u'}' || unit == Markup::PARAGRAPH_END || Markup::isBreakMark(unit);
        return !isMarkup &&
               Fonts::_getGlyphForChar(Fonts::characterMapOf(font), unit) == Fonts::MISSING_GLYPH;
    });
}

void TextChecks::_paintFontCheckResults(const Reference<Graphics>& g, int width, int height) {
    if (!_fontCheckString) return;

    Drawing::setColor(g, FONT_CHECK_COLOR);
    Drawing::fillRect(g, 0, 0, width, height);

    const int top = -SCREEN_HEIGHT / 2 * _fontCheckYOffset;
    const int room = TextMetrics::MAX_UNSCROLLED_LINES * TextMetrics::getFontHeight(_fontToCheck);
    TextDrawing::drawMultiLineStringNoScroll(g, 0, top, width, room, _fontCheckString, _fontToCheck,
                                             _fontToCheck, Graphics::VCENTER | Graphics::LEFT);
}

void TextChecks::_paintStringCheckResults(const Reference<Graphics>& g, int width, int height) {
    if (!_stringCheckResult) return;

    if (_stringCheckResult->length() == 0) {
        Drawing::setColor(g, PASSED_COLOR);
        Drawing::fillRect(g, 0, 0, width, height >> 1);
        return;
    }

    const Reference<Graphics> previous = std::exchange(Drawing::graphics, g);
    {
        const ScopedElement screen(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        Drawing::useItem(FAILED_COLOR);
        TextDrawing::drawMultiLineStringNoScroll(g, 0, 0, Drawing::cw, Drawing::ch, _stringCheckResult,
                                                 CFonts::PLATFORMSYSTEM_DARK, CFonts::PLATFORMSYSTEM_DARK,
                                                 ANCHOR_TOP_LEFT);
    }
    Drawing::graphics = previous;
}

}  // namespace defaultpkg
