#include "defaultpkg/screens/career/ShopDecor.h"

#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/Scatter.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/screens/ViewTime.h"
#include "defaultpkg/screens/career/Carousel.h"
#include "defaultpkg/screens/career/Shop.h"

namespace defaultpkg {
namespace {

constexpr int KEEPER_Y = 246;
constexpr int FIRST_BLINK_FRAME = 4;

/// By category.
constexpr int PAPER_COLOURS[] = {0x9C70C8, 0xE297AA, 0x85B7A1, 0xCBC09A};

int chooseExpression() {
    const bool isOutOfReach = Career::playerMoney < Shop::s_currentPrice || Shop::s_currentItemLocked;
    if (ViewHandler::_currentView == CViews::SHOP_CATEGORY_VIEW && Shop::s_currentPrice != 0 && isOutOfReach)
        return ShopDecor::KEEPER_DISAPPOINTED;

    // A short wave every 128 ticks.
    constexpr int WAVE[] = {1, 2, 2, 2, 1};
    const int tick = Timing::tickNumber & 127;
    return tick < std::ssize(WAVE) ? WAVE[tick] : 0;
}

/// The eyes are shut in about half of the stretches of two seconds.
void paintBlink() {
    const auto stretch = static_cast<std::uint32_t>(((viewElapsedTime() >> 3) + 127) >> 8);
    const int choice = static_cast<int>(Scatter(stretch).mixed >> 3 & 3);
    if (choice < 2) Outfits::drawOutfit(COutfits::KEEPER, 0, KEEPER_Y, FIRST_BLINK_FRAME + choice);
}

}  // namespace

void ShopDecor::paintShopKeeper(int mood) {
    const int expression = mood == KEEPER_IDLE || mood == KEEPER_TALKING ? chooseExpression() : mood;
    Outfits::drawOutfit(COutfits::KEEPER, 0, KEEPER_Y, expression);

    if (mood == KEEPER_TALKING)
        Outfits::drawOutfit(COutfits::KEEPER_MOUTH, 0, KEEPER_Y, viewElapsedTime() / 2);
    else if (expression < KEEPER_DISAPPOINTED)
        paintBlink();
}

void ShopDecor::paintPaperRoll() {
    const int category = Shop::s_shopMode - Shop::SHOP_TRACKS;
    if (category < 0 || category >= std::ssize(PAPER_COLOURS)) return;

    const int top = COutfits::ROLL_TOP + 2 * category;
    const int bottom = COutfits::ROLL_BOTTOM + 2 * category;
    const int width = Outfits::getOutfitWidth(top);
    const int height = Outfits::getOutfitHeight(top);
    if (width <= 0) return;

    int slide = VectorMath::lerp(0, width, Carousel::s_scrollOffset2 & 0xFF);
    if (Carousel::s_scrollDirection == Carousel::SCROLL_NEXT) slide = width - slide;

    const ScopedElement strip(0, STRIP_Y, STRIP_WIDTH, STRIP_HEIGHT);
    for (int x = -slide; x < STRIP_WIDTH; x += width) {
        Outfits::drawOutfit(bottom, x, STRIP_HEIGHT);
        Outfits::drawOutfit(top, x, height);
    }

    Drawing::setColor(Drawing::graphics, PAPER_COLOURS[category]);
    Drawing::fillRect(Drawing::graphics, 0, 2 * height, STRIP_WIDTH,
                      STRIP_HEIGHT - 2 * height - Outfits::getOutfitHeight(bottom));
}

}  // namespace defaultpkg
