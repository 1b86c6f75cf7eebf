// Spending prize money: the carousels of categories and items, their locks, and the purchase.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class Shop : public virtual GameServices {
public:
    /// Values of `s_shopMode`: the carousel of the categories themselves, or that of one category.
    static constexpr int SHOP_CATEGORIES = 0;
    static constexpr int SHOP_TRACKS = 1;
    static constexpr int SHOP_VEHICLES = 2;
    static constexpr int SHOP_UPGRADES = 3;
    static constexpr int SHOP_EXTRAS = 4;
    static constexpr int SHOP_MODE_COUNT = 5;

    static constexpr int MAX_GAUGE_READING = 9999;
    static constexpr int GAUGE_UNREAD = -1;

    static inline int s_shopMode = SHOP_CATEGORIES;
    static inline int s_shopCursor = 0;
    static inline int s_currentItem = 0;
    static inline int s_currentPrice = 0;  ///< 0 for an item that is owned, and among the categories
    static inline bool s_currentItemLocked = false;
    static inline int s_moneyGaugeReading = GAUGE_UNREAD;  ///< runs down to the money after a purchase
    static inline int s_alphaFade = 0;                     ///< steps left of the fade-in

    void hook_enterShop() override;
    void hook_enterShopCategoryView() override { initShop(s_currentCategory); }
    void hook_tickShop() override { updateShop(); }
    void hook_shopBuyItem() override;
    bool hook_isItemAlreadyPurchased() override { return ownsItem(s_currentItem); }

    /// A locked item is never affordable; asking shakes its padlock.
    bool hook_isEnoughMoney() override;

    Reference<String> getTextForView_ShopGreeting() override;
    Reference<String> getTextForView_ShopItemInfo() override;

    static void initShop(int mode);
    static void updateShop();

    static int positionCount(int mode);
    static int firstItemOf(int category);
    static int priceOfItem(int item);
    static bool ownsItem(int item);
    static bool isItemLocked(int item);

    static Reference<String> formatMoney(int amount);

protected:
    static void initStatics();
    static void releaseStatics() { s_shopCursorLocations = nullptr; }

private:
    static void updateMoneyGauge();
    static void updateCurrentItem();

    static inline int s_currentCategory = SHOP_TRACKS;
    static inline int s_greetingTextId = 0;
    static inline ArrayReference<int> s_shopCursorLocations;  ///< where each carousel was left
};

}  // namespace defaultpkg
