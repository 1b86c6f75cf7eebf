#include "defaultpkg/framework/text/TextMetrics.h"

#include <climits>

#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/framework/text/Markup.h"
#include "javax/microedition/lcdui/Font.h"

namespace defaultpkg {

namespace {

using Kind = FontDescriptor::Kind;

constexpr int NO_FONT = -1;

/// The font that does the measuring for another. There is none at the end of aliases that run in a circle,
/// and for a bitmap font without glyphs.
int measuringFont(int font) {
    for (int hops = 0; hops < CFonts::COUNT; ++hops) {
        const FontDescriptor& descriptor = Fonts::descriptorOf(font);
        if (descriptor.isBitmap() && !Outfits::hasOutfit(descriptor.glyphOutfit())) break;
        if (descriptor.kind() != Kind::Alias) return font;
        font = descriptor.aliasOf();
    }
    return NO_FONT;
}

/// The index of the brace that closes the tag at `start`; of the last character, if none does.
std::size_t endOfTag(std::u16string_view run, std::size_t start) {
    return std::min(run.find(u'}', start), run.size() - 1);
}

/// Leading tags and one trailing space are not measured.
int systemRunWidth(int font, std::u16string_view run) {
    while (run.starts_with(u'{')) run.remove_prefix(endOfTag(run, 0) + 1);
    if (run.ends_with(u' ')) run.remove_suffix(1);
    if (run.empty()) return 0;

    const int gaps = static_cast<int>(run.size()) - 1;
    return Fonts::systemFontOf(font)->width(run) + gaps * Fonts::descriptorOf(font).letterSpacing();
}

}  // namespace

void TextMetrics::initStatics() {
    _maxLineWidth = 0;
    _noScrollLineLengths = {};
}

int TextMetrics::charWidth(int font, char16_t character) {
    font = measuringFont(font);
    const FontDescriptor& descriptor = Fonts::descriptorOf(font);
    switch (descriptor.kind()) {
        case Kind::System: return Fonts::systemFontOf(font)->charWidth(character);
        case Kind::Bitmap:
            return Fonts::_charWidth_BitmapFont(descriptor, Fonts::advanceMapOf(font), character,
                                                descriptor.isProportional());
        case Kind::Fixed: return descriptor.fixedWidth();
        case Kind::Custom: return game().charWidth_CustomFont(font, character);
        default: return 0;
    }
}

int TextMetrics::charSpacing(int font, char16_t character) {
    font = measuringFont(font);
    const FontDescriptor& descriptor = Fonts::descriptorOf(font);
    if (!descriptor.isBitmap()) return 0;
    return Fonts::_charSpacing_BitmapFont(descriptor, Fonts::characterMapOf(font), character);
}

int TextMetrics::stringWidth(int font, const Reference<Object>& text) {
    return substringWidth(font, text, 0, static_cast<int>(Markup::runOf(text, 0, INT_MAX).size()));
}

int TextMetrics::substringWidth(int font, const Reference<Object>& text, int offset, int length) {
    font = measuringFont(font);
    const std::u16string_view run = Markup::runOf(text, offset, length);
    switch (Fonts::descriptorOf(font).kind()) {
        case Kind::System: return systemRunWidth(font, run);
        case Kind::Bitmap: return _stringWidth_BitmapFont(font, run);
        case Kind::Fixed:
            return _substringWidth_CustomFontWithFixedMetrics(font, static_cast<int>(run.size()));
        case Kind::Custom: return game().stringWidth_CustomFont(font, text, offset, length);
        default: return 0;
    }
}

/// Two glyphs overlap; a glyph and a space do not.
int TextMetrics::_stringWidth_BitmapFont(int font, std::u16string_view run) {
    const int overlap = Fonts::descriptorOf(font).overlap();
    int width = 0;
    char16_t previous = u' ';

    for (std::size_t index = 0; index < run.size(); ++index) {
        const char16_t character = run[index];
        if (character == u'{') index = endOfTag(run, index);
        if (character == u'{' || character == Markup::PARAGRAPH_END || Markup::isBreakMark(character))
            continue;

        width += charWidth(font, character) + charSpacing(font, character);
        if (character == u' ' && previous != u' ') width += overlap;
        if (character != u' ' && index + 1 < run.size()) width -= overlap;
        previous = character;
    }
    return width;
}

int TextMetrics::_substringWidth_CustomFontWithFixedMetrics(int font, int length) {
    const FontDescriptor& descriptor = Fonts::descriptorOf(font);
    return length == 0 ? 0 : descriptor.fixedWidth() + (length - 1) * descriptor.fixedAdvance();
}

int TextMetrics::getFontHeight(int font) {
    font = measuringFont(font);
    const FontDescriptor& descriptor = Fonts::descriptorOf(font);
    switch (descriptor.kind()) {
        case Kind::System: return Fonts::systemFontOf(font)->getHeight();
        case Kind::Bitmap: return _getFontHeight_BitmapFont(font);
        default: return descriptor.height();
    }
}

int TextMetrics::_getFontHeight_BitmapFont(int font) {
    const FontDescriptor& descriptor = Fonts::descriptorOf(font);
    return descriptor.spaceAbove() + Outfits::getOutfitHeight(descriptor.glyphOutfit()) +
           descriptor.spaceBelow();
}

int TextMetrics::getBaselinePosition(int font) {
    font = measuringFont(font);
    const FontDescriptor& descriptor = Fonts::descriptorOf(font);
    switch (descriptor.kind()) {
        case Kind::System:
            return Fonts::systemFontOf(font)->getBaselinePosition() + descriptor.verticalOffset();
        case Kind::Bitmap: return _getBaselinePosition_BitmapFont(font);
        default: return descriptor.baseline();
    }
}

int TextMetrics::_getBaselinePosition_BitmapFont(int font) {
    const FontDescriptor& descriptor = Fonts::descriptorOf(font);
    return descriptor.spaceAbove() + Outfits::getOutfitHeight(descriptor.glyphOutfit()) +
           descriptor.baselineOffset();
}

}  // namespace defaultpkg
