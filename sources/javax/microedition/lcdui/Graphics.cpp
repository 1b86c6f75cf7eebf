#include "javax/microedition/lcdui/Graphics.h"

#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/game/Sprite.h"

namespace javax::microedition::lcdui {
namespace {

using game::Sprite;

/// The box of this size whose anchor point lies at (x, y).
Rect anchored(int x, int y, int width, int height, int anchor) {
    const int left = anchor & Graphics::HCENTER ? width / 2 : anchor & Graphics::RIGHT ? width : 0;
    const int above = anchor & Graphics::VCENTER ? height / 2 : anchor & Graphics::BOTTOM ? height : 0;
    return {x - left, y - above, width, height};
}

/// The colour `step` of `steps` along the way from one to the other.
std::uint32_t mix(std::uint32_t from, std::uint32_t to, std::int64_t step, std::int64_t steps) {
    std::uint32_t mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::int64_t sum = (from >> shift & 0xFF) * (steps - step) + (to >> shift & 0xFF) * step;
        mixed |= static_cast<std::uint32_t>((sum + steps / 2) / steps) << shift;
    }
    return mixed;
}

}  // namespace

void Graphics::translate(int dx, int dy) {
    _translateX += dx;
    _translateY += dy;
}

void Graphics::fillClipped(const Rect& area, std::uint32_t argb) {
    const Rect visible = area.intersection(_clip);
    if (!visible.isEmpty() && (argb & OPAQUE) != 0) fill(visible, argb);
}

void Graphics::fillVerticalGradient(int x, int y, int width, int height, int topColour, int bottomColour) {
    const Rect area = toSurface(x, y, width, height);
    const Rect visible = area.intersection(_clip);

    // Each row takes the colour at its middle.
    for (int row = visible.y; row < visible.bottom(); ++row) {
        const std::int64_t halfRowsDown = 2 * (std::int64_t{row} - area.y) + 1;
        fillClipped({visible.x, row, visible.width, 1},
                    mix(topColour, bottomColour, halfRowsDown, 2LL * height));
    }
}

void Graphics::drawRect(int x, int y, int width, int height) {
    if (width < 0 || height < 0) return;

    fillRect(x, y, width + 1, 1);
    if (height > 0) fillRect(x, y + height, width + 1, 1);
    fillRect(x, y + 1, 1, height - 1);
    if (width > 0) fillRect(x + width, y + 1, 1, height - 1);
}

void Graphics::drawImage(const Reference<Image>& image, int x, int y, int anchor) {
    if (image)
        drawRegion(image, 0, 0, image->getWidth(), image->getHeight(), Sprite::TRANS_NONE, x, y, anchor);
}

void Graphics::drawRegion(const Reference<Image>& image, int sourceX, int sourceY, int width, int height,
                          int transform, int x, int y, int anchor) {
    using com::halvora::memory::isRangeInside;
    if (!image || !isRangeInside(sourceX, width, image->getWidth()) ||
        !isRangeInside(sourceY, height, image->getHeight())) {
        return;
    }

    const bool swaps = transform & Sprite::SWAPS_AXES;
    const Rect target =
        anchored(x + _translateX, y + _translateY, swaps ? height : width, swaps ? width : height, anchor);
    blitClipped(image, {target, {sourceX, sourceY, width, height}, transform, WHITE});
}

void Graphics::blitClipped(const Reference<Image>& image, const Blit& placement) {
    const auto& [target, source, transform, tint] = placement;
    const Rect visible = target.intersection(_clip);
    if (visible.isEmpty()) return;

    // Takes the visible part back through the transform.
    Rect part{visible.x - target.x, visible.y - target.y, visible.width, visible.height};
    if (transform & Sprite::SWAPS_AXES) part = {part.y, part.x, part.height, part.width};
    if (transform & Sprite::FLIPS_X) part.x = source.width - part.x - part.width;
    if (transform & Sprite::FLIPS_Y) part.y = source.height - part.y - part.height;

    blit(image, {visible, {source.x + part.x, source.y + part.y, part.width, part.height}, transform, tint});
}

void Graphics::drawChars(const ArrayReference<char16_t>& characters, int offset, int length, int x, int y,
                         int anchor) {
    drawText(slice({characters.begin(), characters.end()}, offset, length), x, y, anchor);
}

void Graphics::drawString(const Reference<java::lang::String>& text, int x, int y, int anchor) {
    drawText(viewOf(text), x, y, anchor);
}

void Graphics::drawSubstring(const Reference<java::lang::String>& text, int offset, int length, int x, int y,
                             int anchor) {
    drawText(slice(viewOf(text), offset, length), x, y, anchor);
}

void Graphics::drawText(std::u16string_view text, int x, int y, int anchor) {
    if (!_font) _font = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_MEDIUM);

    Rect pen = anchored(x + _translateX, y + _translateY, _font->width(text), _font->getHeight(), anchor);
    for (const char16_t character : text) {
        const Reference<Image>& glyph = _font->glyph(character);
        const Rect whole{0, 0, glyph->getWidth(), glyph->getHeight()};
        blitClipped(glyph, {{pen.x, pen.y, whole.width, whole.height}, whole, Sprite::TRANS_NONE, _colour});
        pen.x += _font->charWidth(character);
    }
}

}  // namespace javax::microedition::lcdui
