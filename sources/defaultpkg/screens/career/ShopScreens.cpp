#include "defaultpkg/screens/career/ShopScreens.h"

#include <algorithm>

#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/drawing/SplashScreens.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/screens/career/Carousel.h"
#include "defaultpkg/screens/career/Shop.h"
#include "defaultpkg/screens/career/ShopDecor.h"

namespace defaultpkg {
namespace {

constexpr PackedRect BOARD = packRect(75, 3, 301, 155);
constexpr PackedRect BOARD_TEXT = packRect(147, 27, 160, 102);
constexpr PackedRect MONEY_BOX = packRect(370, 49, 91, 60);

constexpr int SLOT_COUNT = 5;
constexpr int CENTRE_SLOT = 2;

bool showsCategories() {
    return Shop::s_shopMode == Shop::SHOP_CATEGORIES;
}

Reference<String> twoLines(int first, int second) {
    return Strings::getString(first) + "|" + Strings::getString(second);
}

Reference<String> describeSelection() {
    if (showsCategories())
        return twoLines(CStrings::SHOP_WELCOME, CStrings::SHOP_CATEGORY + Shop::s_shopCursor);
    if (Shop::s_currentItemLocked) return Strings::getString(CStrings::SHOP_LOCKED);
    if (Shop::ownsItem(Shop::s_currentItem)) return Strings::getString(CStrings::SHOP_OWNED);

    const bool isTooDear = Career::playerMoney < Shop::s_currentPrice;
    return twoLines(isTooDear ? CStrings::SHOP_TOO_DEAR : CStrings::SHOP_AFFORDABLE,
                    CStrings::ITEM_NAME + Shop::s_currentItem);
}

void paintShopWithText(int mood, const Reference<String>& text) {
    ShopScreens::paintShopBackground(true, mood);

    const ScopedElement board(BOARD_TEXT);
    TextDrawing::drawMultiLineStringNoScroll(Drawing::graphics, 0, 0, Drawing::cw, Drawing::ch, text,
                                             CFonts::SHOP_BOARD, CFonts::SHOP_BOARD, ANCHOR_CENTER);
}

void paintCategory(int position, int x) {
    Outfits::drawOutfit(COutfits::CATEGORY_BACK + position, x, Drawing::ch / 2);
    Outfits::drawOutfit(COutfits::CATEGORY + position, x, Drawing::ch / 2);
}

void paintItem(int position, int x, int lockOffset) {
    const int item = Shop::firstItemOf(Shop::s_shopMode) + position;
    const int y = Drawing::ch / 2;
    Outfits::drawOutfit(COutfits::ITEM_STAND + Shop::s_shopMode - Shop::SHOP_TRACKS, x, y);
    Outfits::drawOutfit(COutfits::ITEM + item, x, y);

    const auto label = Shop::ownsItem(item) ? Strings::getString(CStrings::SHOP_OWNED)
                                            : Shop::formatMoney(Shop::priceOfItem(item));
    TextDrawing::drawString(CFonts::MEDIUMSHADOW, label, x, Drawing::ch * 3 / 4, ANCHOR_CENTER);

    if (Shop::isItemLocked(item)) Outfits::drawOutfit(COutfits::SHOP_LOCK, x + lockOffset, y);
}

void paintRollEnds() {
    const int outfit = COutfits::ROLL_END + Shop::s_shopMode - Shop::SHOP_TRACKS;
    Outfits::drawOutfit(outfit, 0, Drawing::ch / 2, 1);
    Outfits::drawOutfit(outfit, Drawing::cw - Outfits::getOutfitWidth(outfit), Drawing::ch / 2, 0);
}

}  // namespace

void ShopScreens::paintShopScreen() {
    paintShopWithText(ShopDecor::KEEPER_IDLE, describeSelection());
}

void ShopScreens::paintAlreadyPurchasedScreen() {
    paintShopWithText(ShopDecor::KEEPER_DISAPPOINTED, Strings::getString(CStrings::SHOP_ALREADY_BOUGHT));
}

void ShopScreens::paintNotEnoughMoneyScreen() {
    const int text =
        Shop::s_currentItemLocked ? CStrings::SHOP_ITEM_LOCKED : CStrings::SHOP_ITEM_NOT_ENOUGH_MONEY;
    paintShopWithText(ShopDecor::KEEPER_DISAPPOINTED, Strings::getString(text));
}

void ShopScreens::paintPurchaseConfirmScreen() {
    paintShopWithText(ShopDecor::KEEPER_TALKING, Strings::getString(CStrings::SHOP_BUY_QUESTION));
}

void ShopScreens::paintShopBackground(bool withInfoPanel, int mood) {
    Outfits::drawOutfit(COutfits::SHOP_BACKDROP, 0, 0);
    ShopDecor::paintPaperRoll();
    paintItems();
    ShopDecor::paintShopKeeper(mood);

    if (withInfoPanel) {
        const ScopedElement board(BOARD);
        Outfits::drawOutfit(COutfits::SHOP_BOARD, 0, 0);
    }
    paintMoneyCounter();

    const int view = ViewHandler::_currentView;
    if (view == CViews::SHOP || view == CViews::SHOP_CATEGORY_VIEW) {
        Outfits::drawOutfit(COutfits::SHOP_SCROLL, 24, 215, 0);
        Outfits::drawOutfit(COutfits::SHOP_SCROLL, 456, 215, 1);
    }
    game().paintButtons();

    if (Carousel::s_lockVibrationTimer > 0) --Carousel::s_lockVibrationTimer;
}

void ShopScreens::paintItems() {
    const ScopedElement strip(0, ShopDecor::STRIP_Y, ShopDecor::STRIP_WIDTH, ShopDecor::STRIP_HEIGHT);

    // During a slide the slots already show where it ends, shifted back by what is left of it.
    const int step = Carousel::slideStep();
    const int spacing = showsCategories() ? 172 : 140;
    const int centreX = Drawing::cw / 2 + step * VectorMath::lerp(0, spacing, Carousel::s_scrollOffset2);
    const int count = Shop::positionCount(Shop::s_shopMode);

    for (int slot = -CENTRE_SLOT; slot < SLOT_COUNT - CENTRE_SLOT; ++slot) {
        const int position = (Carousel::s_targetItem + step + slot + count) % count;
        const int x = centreX + slot * spacing;
        if (showsCategories())
            paintCategory(position, x);
        else
            paintItem(position, x, slot == 0 ? Carousel::lockShakeOffset() : 0);
    }
    if (!showsCategories()) paintRollEnds();
}

void ShopScreens::paintMoneyCounter() {
    const ScopedElement box(MONEY_BOX);
    Outfits::drawOutfit(COutfits::MONEY_BOX, 0, 0);

    int reading = std::clamp(Shop::s_moneyGaugeReading, 0, Shop::MAX_GAUGE_READING);
    for (const int x : {427, 415, 403, 391}) {
        const ScopedElement wheel(x, 62, 10, 27);
        Outfits::drawOutfit(COutfits::MONEY_DIGIT, 0, 0, reading % 10);
        reading /= 10;
    }
}

void ShopScreens::paintShopAlphaFade() {
    if (Shop::s_alphaFade == 0) return;

    const int alpha = std::clamp(42 * Shop::s_alphaFade--, 0, 255);
    Drawing::setARGBColor(Drawing::graphics, alpha << 24 | SplashScreens::BACKGROUND_COLOR);
    Drawing::fillRect(Drawing::graphics, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

}  // namespace defaultpkg
