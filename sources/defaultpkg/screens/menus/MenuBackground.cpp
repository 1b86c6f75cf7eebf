#include "defaultpkg/screens/menus/MenuBackground.h"

#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/drawing/SplashScreens.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/screens/hud/BubbleOverlays.h"

namespace defaultpkg {

namespace {

// The pattern repeats after two cells each way. Every other column is set off by half a cell.
constexpr int CELL_WIDTH = 120;
constexpr int CELL_HEIGHT = 182;
constexpr int PATTERN_COLUMNS = 10;

constexpr int STRIP_END_WIDTH = 14;

int patternOutfit() {
    if (Career::ownsShopItem(CItem::MENU_PATTERN_3)) return COutfits::MENU_PATTERN + 2;
    if (Career::ownsShopItem(CItem::MENU_PATTERN_2)) return COutfits::MENU_PATTERN + 1;
    return COutfits::MENU_PATTERN;
}

void paintPattern(int originX, int originY) {
    const int outfit = patternOutfit();
    for (int column = 0; column < PATTERN_COLUMNS; ++column) {
        const bool isEven = column % 2 == 0;
        const int x = originX + (column - 1) * CELL_WIDTH;
        const int top = originY - CELL_HEIGHT - (isEven ? CELL_HEIGHT / 2 : 0);
        for (int row = 0; row < (isEven ? 7 : 6); ++row)
            Outfits::drawOutfit(outfit, x, top + row * CELL_HEIGHT, isEven ? 1 : 0);
    }
}

}  // namespace

void MenuBackground::initStatics() {
    menuBackgroundTile_x = 0;
    menuBackgroundTile_y = 0;
    _bubbleCounter = 0;
}

void MenuBackground::paintMenuBackground() {
    Drawing::useItem(SplashScreens::BACKGROUND_COLOR);

    paintPattern(menuBackgroundTile_x, menuBackgroundTile_y);
    menuBackgroundTile_x = (menuBackgroundTile_x - 1) % (2 * CELL_WIDTH);
    menuBackgroundTile_y = (menuBackgroundTile_y - 1) % (2 * CELL_HEIGHT);

    Outfits::drawOutfit(COutfits::MENU_OVERLAY, 0, 0);
    if (ViewHandler::_currentView == CViews::MAIN_MENU) {
        Outfits::drawOutfit(COutfits::STRIP_END, 0, Drawing::ch, 0);
        Outfits::drawOutfit(COutfits::STRIP_END, Drawing::cw - STRIP_END_WIDTH, Drawing::ch, 1);
    }

    paintMenuBubbles();
}

void MenuBackground::paintMenuBubbles(int period) {
    BubbleOverlays::paintBubbleOverlays(Drawing::graphics);
    if (++_bubbleCounter < period) return;

    _bubbleCounter = 0;
    BubbleOverlays::releaseBubble();
}

}  // namespace defaultpkg
