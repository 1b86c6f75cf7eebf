#include "defaultpkg/framework/drawing/DecoratedBox.h"

#include "defaultpkg/framework/drawing/Drawing.h"

namespace defaultpkg {

namespace {

constexpr int OUTLINE_COLOR = 0xD9E2F1;
constexpr int SHADOW_COLOR = 0xADC0E2;

struct Palette {
    int gloss;
    int body;
    int topCorners;
    int bottomCorners;
};

constexpr Palette LIGHT{DecoratedBox::_COLOR_PLATFORM_LIGHT_MENU_ITEM_TOP_FILL,
                        DecoratedBox::_COLOR_PLATFORM_LIGHT_MENU_ITEM_FILL,
                        DecoratedBox::_COLOR_PLATFORM_LIGHT_MENU_ITEM_TOP_DECORATION,
                        DecoratedBox::_COLOR_PLATFORM_LIGHT_MENU_ITEM_BOTTOM_DECORATION};
constexpr Palette DARK{DecoratedBox::_COLOR_PLATFORM_DARK_MENU_ITEM_TOP_FILL,
                       DecoratedBox::_COLOR_PLATFORM_DARK_MENU_ITEM_FILL,
                       DecoratedBox::_COLOR_PLATFORM_DARK_MENU_ITEM_TOP_DECORATION,
                       DecoratedBox::_COLOR_PLATFORM_DARK_MENU_ITEM_BOTTOM_DECORATION};

// The box is symmetrical, so each stroke is given by how far it keeps from both sides.

void drawPosts(int inset, int top, int bottom) {
    Drawing::drawVerticalLine(Drawing::graphics, inset, top, bottom);
    Drawing::drawVerticalLine(Drawing::graphics, Drawing::cw - 1 - inset, top, bottom);
}

void drawDots(int inset, int y) {
    drawPosts(inset, y, y);
}

void fillBand(int inset, int top, int height) {
    Drawing::fillRect(Drawing::graphics, inset, top, Drawing::cw - 2 * inset, height);
}

void drawOutlineAndShadow(int height) {
    Drawing::setColor(Drawing::graphics, OUTLINE_COLOR);
    drawPosts(0, 6, height - 4);
    drawPosts(1, 4, height - 2);
    drawPosts(2, height - 4, height - 2);
    drawDots(3, height - 3);
    fillBand(3, height - 2, 2);

    Drawing::setColor(Drawing::graphics, SHADOW_COLOR);
    fillBand(4, height - 4, 2);
    drawPosts(3, height - 5, height - 4);
    drawPosts(2, height - 6, height - 5);
}

void drawBody(const Palette& palette, int height) {
    Drawing::setColor(Drawing::graphics, palette.bottomCorners);
    drawDots(2, height - 7);
    drawDots(4, height - 5);

    Drawing::setColor(Drawing::graphics, palette.topCorners);
    drawDots(2, 2);
    drawDots(4, 0);

    Drawing::setColor(Drawing::graphics, palette.body);
    fillBand(5, 0, 1);
    fillBand(3, 1, 2);
    fillBand(2, 3, height - 10);
    fillBand(3, height - 7, 2);
    fillBand(5, height - 5, 1);
}

void drawGloss(const Palette& palette, bool tall) {
    Drawing::setColor(Drawing::graphics, palette.gloss);
    fillBand(7, 1, 1);
    fillBand(6, 2, 2);
    if (tall) {
        fillBand(7, 4, 2);
        fillBand(8, 6, 1);
        fillBand(10, 7, 1);
        fillBand(14, 8, 1);
    } else {
        fillBand(7, 4, 1);
        fillBand(9, 5, 1);
    }
}

}  // namespace

void DecoratedBox::_drawDecoratedBackground(bool dark, bool tall) {
    const Palette& palette = dark ? DARK : LIGHT;
    drawOutlineAndShadow(Drawing::ch);
    drawBody(palette, Drawing::ch);
    drawGloss(palette, tall);
}

}  // namespace defaultpkg
