#include "defaultpkg/screens/career/Shop.h"

#include <algorithm>

#include "defaultpkg/constants/CCarSettings.h"
#include "defaultpkg/constants/CEvents.h"
#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/input/Gestures.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/screens/career/Carousel.h"

namespace defaultpkg {
namespace {

struct Shelf {
    int firstItem;
    int count;
};

/// By shop mode.
constexpr Shelf SHELVES[Shop::SHOP_MODE_COUNT] = {{0, 4},
                                                  {CItem::FIRST_THEME, 4},
                                                  {CItem::FIRST_VEHICLE, 3},
                                                  {CItem::FIRST_UPGRADE, 8},
                                                  {CItem::FIRST_EXTRA, 12}};

struct Prerequisite {
    int item;
    int needs;
};

/// An upgrade needs its vehicle, and three extras build on others.
constexpr Prerequisite PREREQUISITES[] = {
    {9, 4},
    {10, 4},
    {11, 5},
    {12, 5},
    {13, 6},
    {14, 6},
    {CItem::LOADING_FIGURE_3, CItem::LOADING_FIGURE_2},
    {CItem::START_NITRO, CItem::NITRO_PERMIT},
    {CItem::MENU_PATTERN_3, CItem::MENU_PATTERN_2},
};

constexpr Carousel::Area PREVIOUS_BUTTON{5, 192, 43, 238};
constexpr Carousel::Area NEXT_BUTTON{437, 192, 475, 238};
constexpr Carousel::Area CENTRE_CATEGORY{199, 179, 278, 251};
constexpr Carousel::Area CENTRE_ITEM{208, 189, 270, 241};

constexpr int GREETING_COUNT = 23;
constexpr int FADE_STEPS = 6;
constexpr int GAUGE_STEP = 17;

}  // namespace

void Shop::initStatics() {
    s_shopMode = SHOP_CATEGORIES;
    s_currentCategory = SHOP_TRACKS;
    s_shopCursor = s_currentItem = s_currentPrice = s_greetingTextId = s_alphaFade = 0;
    s_currentItemLocked = false;
    s_moneyGaugeReading = GAUGE_UNREAD;
    s_shopCursorLocations = nullptr;
}

void Shop::hook_enterShop() {
    initShop(SHOP_CATEGORIES);
    AudioControl::playMusic(CSounds::MUSIC_SHOP);
}

void Shop::initShop(int mode) {
    if (!s_shopCursorLocations) s_shopCursorLocations = makeArray<int>(SHOP_MODE_COUNT);
    s_shopMode = mode;
    s_shopCursor = Carousel::s_targetItem = s_shopCursorLocations[mode];

    Carousel::stopCarousel();
    Carousel::s_lockVibrationTimer = 0;
    Gestures::resetPointerGestures();

    if (s_moneyGaugeReading == GAUGE_UNREAD)
        s_moneyGaugeReading = std::min(Career::playerMoney, MAX_GAUGE_READING);
    s_greetingTextId = FixedPoint::getPositiveRandom(GREETING_COUNT);
    s_alphaFade = FADE_STEPS;

    // A key can confirm before the first tick, and must find the right price.
    updateCurrentItem();
}

void Shop::updateShop() {
    if (Carousel::isReleasedIn(s_shopMode == SHOP_CATEGORIES ? CENTRE_CATEGORY : CENTRE_ITEM))
        ViewHandler::trigger(CEvents::TRIGGER_TAPPED);

    const int count = positionCount(s_shopMode);
    s_shopCursor = (s_shopCursor + count + Carousel::takeCarouselStep(PREVIOUS_BUTTON, NEXT_BUTTON)) % count;
    s_shopCursorLocations[s_shopMode] = s_shopCursor;

    updateMoneyGauge();
    Carousel::advanceCarousel(s_shopCursor);
    updateCurrentItem();
}

void Shop::updateMoneyGauge() {
    if (Career::playerMoney >= s_moneyGaugeReading) return;

    s_moneyGaugeReading -= GAUGE_STEP;
    if (s_moneyGaugeReading <= Career::playerMoney + GAUGE_STEP) s_moneyGaugeReading = Career::playerMoney;
}

void Shop::updateCurrentItem() {
    if (s_shopMode == SHOP_CATEGORIES) s_currentCategory = SHOP_TRACKS + s_shopCursor;
    s_currentItem = firstItemOf(s_currentCategory) + s_shopCursor;

    const bool isForSale = s_shopMode != SHOP_CATEGORIES && !ownsItem(s_currentItem);
    s_currentPrice = isForSale ? priceOfItem(s_currentItem) : 0;
    s_currentItemLocked = isForSale && isItemLocked(s_currentItem);
}

bool Shop::hook_isEnoughMoney() {
    if (s_currentItemLocked) hook_showLockAnimation();
    return !s_currentItemLocked && Career::playerMoney >= s_currentPrice;
}

void Shop::hook_shopBuyItem() {
    AudioControl::playSoundEffect(CSounds::PURCHASE);
    Career::playerShopItems[s_currentItem] = 1;
    Career::playerMoney -= s_currentPrice;

    // The first theme and the first vehicle are not for sale: a career starts with them.
    const int position = s_currentItem - firstItemOf(s_shopMode);
    if (s_shopMode == SHOP_TRACKS) {
        Career::unlockedTracks |= 1 << (position + 1);
        ++Career::playerShopUnlockLevel;
    } else if (s_shopMode == SHOP_VEHICLES) {
        Career::unlockedVehicles |= 1 << (position + 1);
    } else if (s_shopMode == SHOP_UPGRADES) {
        char& upgrades = Career::vehicleUpgrades[position / CCarSettings::UPGRADES_PER_VEHICLE];
        upgrades = static_cast<char>(upgrades | 1 << position % CCarSettings::UPGRADES_PER_VEHICLE);
    }
}

Reference<String> Shop::getTextForView_ShopGreeting() {
    return Strings::getString(CStrings::GREETING + s_greetingTextId);
}

Reference<String> Shop::getTextForView_ShopItemInfo() {
    return Strings::getString(CStrings::ITEM_DESCRIPTION + s_currentItem);
}

int Shop::positionCount(int mode) {
    return SHELVES[mode].count;
}

int Shop::firstItemOf(int category) {
    return category > 0 && category < SHOP_MODE_COUNT ? SHELVES[category].firstItem : 0;
}

int Shop::priceOfItem(int item) {
    return Database::readDatabase(CTables::SHOP_ITEMS, item, CTables::ITEM_PRICE);
}

bool Shop::ownsItem(int item) {
    return Career::ownsShopItem(item);
}

bool Shop::isItemLocked(int item) {
    const auto isUnmet = [item](const Prerequisite& rule) {
        return rule.item == item && !ownsItem(rule.needs);
    };
    return std::ranges::any_of(PREREQUISITES, isUnmet) ||
           Database::readDatabase(CTables::SHOP_ITEMS, item, CTables::ITEM_UNLOCK_LEVEL) >
               Career::playerShopUnlockLevel;
}

Reference<String> Shop::formatMoney(int amount) {
    return "$"_s + amount;
}

}  // namespace defaultpkg
