#include "defaultpkg/framework/text/TextDrawing.h"

#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "javax/microedition/lcdui/Font.h"

namespace defaultpkg {

namespace {

constexpr int MISSING_GLYPH_COLOR = 0xFF0000;

/// Draws what a bitmap font has for a character other than a blank.
void drawGlyph(int font, const Reference<Graphics>& g, char16_t character, int glyph, int x, int y) {
    const FontDescriptor& descriptor = Fonts::descriptorOf(font);
    if (glyph == Fonts::MISSING_GLYPH) {
        // Quirk: the colour stays red.
        Drawing::setColor(g, MISSING_GLYPH_COLOR);
        Drawing::fillRect(g, x, y, Outfits::getOutfitWidth(descriptor.glyphOutfit()),
                          TextMetrics::getFontHeight(font));
        return;
    }

    Outfits::drawOutfit(g, descriptor.glyphOutfit(), x, y, glyph);
    if (!descriptor.hasAccents()) return;

    const int accent = Fonts::_getAccentForChar(Fonts::accentMapOf(font), character);
    if (accent != Fonts::NO_ACCENT)
        Outfits::drawOutfit(g, descriptor.accentOutfit(), x, y + descriptor.accentOffset(), accent);
}

int bitmapLeft(int font, std::u16string_view run, int x, int anchor) {
    if (anchor & Graphics::RIGHT) return x - TextMetrics::_stringWidth_BitmapFont(font, run);
    if (anchor & Graphics::HCENTER) return x - (TextMetrics::_stringWidth_BitmapFont(font, run) >> 1);
    return x;
}

int bitmapTop(int font, int y, int anchor) {
    const FontDescriptor& descriptor = Fonts::descriptorOf(font);
    const int height = TextMetrics::_getFontHeight_BitmapFont(font);

    y += descriptor.spaceAbove();
    if (anchor & Graphics::BOTTOM) return y - height;
    if (anchor & Graphics::VCENTER) return y - (height >> 1);
    if (anchor & Graphics::BASELINE) return y - height + descriptor.spaceBelow();
    return y;
}

}  // namespace

int TextDrawing::drawString(int font, const Reference<String>& text, int x, int y, int anchor) {
    return drawString(font, Drawing::graphics, text, x, y, anchor);
}

int TextDrawing::drawString(int font, const Reference<Graphics>& g, const Reference<String>& text, int x,
                            int y, int anchor) {
    return text ? drawSubstring(font, g, text, 0, text->length(), x, y, anchor) : 0;
}

int TextDrawing::drawSubstring(int font, const Reference<Graphics>& g, const Reference<Object>& text,
                               int offset, int length, int x, int y, int anchor) {
    const std::u16string_view run = Markup::runOf(text, offset, length);
    if (run.empty()) return 0;

    switch (Fonts::descriptorOf(font).kind()) {
        case FontDescriptor::Kind::None: return 0;
        case FontDescriptor::Kind::System: return _drawSubstring_SystemFont(font, g, run, x, y, anchor);
        case FontDescriptor::Kind::Bitmap: return _drawSubstring_BitmapFont(font, g, run, x, y, anchor);
        default: return game().drawString_CustomFont(font, g, text, offset, length, x, y, anchor);
    }
}

int TextDrawing::_drawSubstring_BitmapFont(int font, const Reference<Graphics>& g, std::u16string_view run,
                                           int x, int y, int anchor) {
    const FontDescriptor& descriptor = Fonts::descriptorOf(font);
    if (!Outfits::hasOutfit(descriptor.glyphOutfit())) return 0;

    const int left = bitmapLeft(font, run, x, anchor);
    const int top = bitmapTop(font, y, anchor);
    int pen = left;
    int previousGlyph = Fonts::BLANK_GLYPH;

    for (std::size_t index = 0; index < run.size(); ++index) {
        const char16_t character = run[index];
        if (Markup::isBreakMark(character)) continue;

        const int glyph = Fonts::_getGlyphForChar(Fonts::characterMapOf(font), character);
        if (glyph == Fonts::BLANK_GLYPH) {
            if (previousGlyph != Fonts::BLANK_GLYPH) pen += descriptor.overlap();
        } else {
            drawGlyph(font, g, character, glyph, pen, top);
            if (glyph != Fonts::MISSING_GLYPH && index + 1 < run.size()) pen -= descriptor.overlap();
        }

        pen += TextMetrics::charWidth(font, character) + TextMetrics::charSpacing(font, character);
        previousGlyph = glyph;
    }
    return pen - left;
}

int TextDrawing::_drawSubstring_SystemFont(int font, const Reference<Graphics>& g, std::u16string_view run,
                                           int x, int y, int anchor) {
    const FontDescriptor& descriptor = Fonts::descriptorOf(font);
    const Reference<Fonts::Font>& face = Fonts::systemFontOf(font);
    Drawing::setColor(g, descriptor.color());
    g->setFont(face);

    if (anchor & Graphics::VCENTER) {
        y -= face->getHeight() / 2;
        anchor = (anchor & ~Graphics::VCENTER) | Graphics::TOP;
    }
    y += descriptor.verticalOffset();

    const int spacing = descriptor.letterSpacing();
    if (spacing == 0) {
        g->drawString(makeReference<String>(run), x, y, anchor);
        return face->width(run);
    }

    int pen = x;
    for (const char16_t character : run) {
        g->drawChar(character, pen, y, anchor);
        pen += face->charWidth(character) + spacing;
    }
    return pen - x - spacing;
}

void TextDrawing::drawItemName(int font, const Reference<String>& text, int anchor) {
    int x = 0;
    if (anchor & Graphics::RIGHT)
        x = Drawing::cw;
    else if (anchor & Graphics::HCENTER)
        x = Drawing::cw / 2;

    int y = 0;
    if (anchor & Graphics::BOTTOM)
        y = Drawing::ch;
    else if (anchor & Graphics::VCENTER)
        y = Drawing::ch / 2;
    else if (anchor & Graphics::BASELINE)
        y = TextMetrics::getBaselinePosition(font);

    drawString(font, text, x, y, anchor);
}

}  // namespace defaultpkg
