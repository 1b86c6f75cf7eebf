// Paints the shop's views.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class ShopScreens : public virtual GameServices {
public:
    void paintView_Shop() override { paintShopScreen(); }
    void paintView_ShopCategoryView() override { paintShopScreen(); }
    void paintView_ShopItemAlreadyPurchased() override { paintAlreadyPurchasedScreen(); }
    void paintView_ShopNotEnoughMoney() override { paintNotEnoughMoneyScreen(); }
    void paintView_ShopItemPurchaseConfirm() override { paintPurchaseConfirmScreen(); }

    static void paintShopScreen();
    static void paintAlreadyPurchasedScreen();
    static void paintNotEnoughMoneyScreen();
    static void paintPurchaseConfirmScreen();

    /// Everything but the text on the board. The moods are those of `ShopDecor`.
    static void paintShopBackground(bool withInfoPanel, int mood);
    static void paintItems();
    static void paintMoneyCounter();
    static void paintShopAlphaFade();

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
