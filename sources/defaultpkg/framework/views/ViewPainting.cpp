#include "defaultpkg/framework/views/ViewPainting.h"

#include <algorithm>

#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/application/Lifecycle.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {
namespace {

struct Painter {
    int view;
    void (GameServices::*paint)();
};

constexpr Painter PAINTERS[] = {
    {CViews::ABOUT_VIEW_TRANSITION, &GameServices::paintView_AboutViewTransition},
    {CViews::ABOUT_VIEW, &GameServices::paintView_AboutView},
    {CViews::ENTER_INITIAL_LOAD, &GameServices::paintView_EnterInitialLoad},
    {CViews::INITIAL_WAIT, &GameServices::paintView_InitialWait},
    {CViews::PAUSE, &GameServices::paintView_Pause},
    {CViews::RACE_QUIT_TO_MENU_CONFIRM, &GameServices::paintView_RaceQuitToMenuConfirm},
    {CViews::VEHICLE_SELECTION, &GameServices::paintView_VehicleSelection},
    {CViews::LOAD_SIMPLE_OUTRO, &GameServices::paintView_LoadSimpleOutro},
    {CViews::SIMPLE_OUTRO, &GameServices::paintView_SimpleOutro},
    {CViews::WORLD_MAP, &GameServices::paintView_WorldMap},
    {CViews::TRACK_NOT_YET_AVAILABLE, &GameServices::paintView_TrackNotYetAvailable},
    {CViews::TRACK_SELECTION_CONFIRM, &GameServices::paintView_TrackSelectionConfirm},
    {CViews::SHOP_GREETING, &GameServices::paintView_ShopGreeting},
    {CViews::SHOP, &GameServices::paintView_Shop},
    {CViews::SHOP_CATEGORY_VIEW, &GameServices::paintView_ShopCategoryView},
    {CViews::SHOP_ITEM_ALREADY_PURCHASED, &GameServices::paintView_ShopItemAlreadyPurchased},
    {CViews::SHOP_NOT_ENOUGH_MONEY, &GameServices::paintView_ShopNotEnoughMoney},
    {CViews::SHOP_ITEM_PURCHASE_CONFIRM, &GameServices::paintView_ShopItemPurchaseConfirm},
    {CViews::SHOP_ITEM_INFO, &GameServices::paintView_ShopItemInfo},
    {CViews::TUTORIAL_MESSAGE_WORLD_MAP, &GameServices::paintView_TutorialMessageWorldMap},
    {CViews::CONGRATULATIONS_TEXT_BOX_WORLD_MAP, &GameServices::paintView_CongratulationsTextBoxWorldMap},
    {CViews::ENTER_SPLASH_SCREENS, &GameServices::paintView_EnterSplashScreens},
    {CViews::START_SPLASH_SHOW, &GameServices::paintView_StartSplashShow},
    {CViews::SPLASH_SCREEN, &GameServices::paintView_SplashScreen},
    {CViews::SPLASH_SCREENS_SHOWN, &GameServices::paintView_SplashScreensShown},
    {CViews::MAIN_MENU, &GameServices::paintView_MainMenu},
    {CViews::HELP_MENU, &GameServices::paintView_HelpMenu},
    {CViews::HELP_SELECTED, &GameServices::paintView_HelpSelected},
    {CViews::HELP, &GameServices::paintView_Help},
    {CViews::GAME_INTRO_WAIT, &GameServices::paintView_GameIntroWait},
    {CViews::GAME, &GameServices::paintView_Game},
    {CViews::GAME_OVER, &GameServices::paintView_GameOver},
    {CViews::RACE_RESTART_CONFIRM, &GameServices::paintView_RaceRestartConfirm},
    {CViews::RACE_FAILED_MENU, &GameServices::paintView_RaceFailedMenu},
    {CViews::RACE_END_ANIMATION, &GameServices::paintView_RaceEndAnimation},
    {CViews::GAME_END_ANIMATION, &GameServices::paintView_GameEndAnimation},
    {CViews::TUTORIAL_MESSAGE, &GameServices::paintView_TutorialMessage},
    {CViews::LOAD_GAME_END_ANIMATION, &GameServices::paintView_LoadGameEndAnimation},
    {CViews::OPTIONS_MENU, &GameServices::paintView_OptionsMenu},
    {CViews::RACE_QUIT_TO_MAP_CONFIRM, &GameServices::paintView_RaceQuitToMapConfirm},
    {CViews::SOUND_SELECTED, &GameServices::paintView_SoundSelected},
    {CViews::PAUSE_SOUND_SELECTED, &GameServices::paintView_PauseSoundSelected},
    {CViews::INTRO, &GameServices::paintView_Intro},
    {CViews::INITIALIZATION_FAILED, &GameServices::paintView_InitializationFailed},
    {CViews::NOT_ENOUGH_SPACE, &GameServices::paintView_NotEnoughSpace},
    {CViews::CONFIRM_RESET_GAME, &GameServices::paintView_ConfirmResetGame},
    {CViews::RESET_GAME, &GameServices::paintView_ResetGame},
    {CViews::LOAD_MENU_FIRST, &GameServices::paintView_LoadMenuFirst},
    {CViews::LOAD_MENU, &GameServices::paintView_LoadMenu},
    {CViews::LOAD_GAME, &GameServices::paintView_LoadGame},
    {CViews::LOAD_MENU_AND_SAVE, &GameServices::paintView_LoadMenuAndSave},
    {CViews::LOAD_CAREER_MODE_AND_SAVE, &GameServices::paintView_LoadCareerModeAndSave},
    {CViews::LOAD_CAREER_MODE, &GameServices::paintView_LoadCareerMode},
    {CViews::LOAD_SHOP, &GameServices::paintView_LoadShop},
    {CViews::LOAD_VEHICLE_SELECTION, &GameServices::paintView_LoadVehicleSelection},
    {CViews::OPEN_BROWSER_CONFIRM, &GameServices::paintView_OpenBrowserConfirm},
    {CViews::BROWSER_MESSAGE, &GameServices::paintView_BrowserMessage},
    {CViews::EXIT_TO_OPEN_BROWSER_CONFIRM, &GameServices::paintView_ExitToOpenBrowserConfirm},
    {CViews::SAVE_OPTIONS, &GameServices::paintView_SaveOptions},
    {CViews::SAVE_GAME_FAILED, &GameServices::paintView_SaveGameFailed},
    {CViews::SAVE_OPTIONS_FAILED, &GameServices::paintView_SaveOptionsFailed},
};

constexpr int TEST_MODE_BANNER_MS = 2500;
constexpr int TEST_MODE_OVERHEAD_BYTES = 2048;

}  // namespace

void ViewPainting::requestRepaint(bool full) {
    _repaintRequested = true;
    _fullRepaintInternal |= full;
}

bool ViewPainting::isFullRepaint() {
    return _fullRepaintPublic || Lifecycle::isApplicationSuspended();
}

void ViewPainting::_paintView(const Reference<Graphics>& g) {
    ViewHandler::_lastPaintTime = Timing::getGlobalTime();
    _repaintRequested = false;
    _fullRepaintInternal = false;
    _fullRepaintPublic = true;

    prePaint(g);
    const auto* painter = std::ranges::find(PAINTERS, ViewHandler::_currentView, &Painter::view);
    if (painter != std::end(PAINTERS)) (game().*painter->paint)();
    postPaint();

    _fullRepaintPublic = false;
    ViewHandler::_viewAlreadyPainted = true;
}

void ViewPainting::prePaint(const Reference<Graphics>& g) {
    Drawing::resetElements(g);
}

void ViewPainting::postPaint() {
    if (Timing::getGlobalTime() - TEST_MODE_BANNER_MS > _testModeToggleTime) _testModeToggleTime = 0;
    if (_testModeToggleTime > 0) paintTestModeBanner();
    Drawing::graphics = nullptr;
}

void ViewPainting::paintTestModeBanner() {
    Graphics& g = *Drawing::graphics;
    g.setColor(0xFFFFFF);
    g.fillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    g.setColor(0x000000);
    g.drawString("TST "_s + (_testModeOverHead != nullptr), SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2,
                 Graphics::HCENTER | Graphics::TOP);
    requestRepaint(true);
}

void ViewPainting::_toggleTestMode() {
    _testModeOverHead = _testModeOverHead ? nullptr : makeArray<char>(TEST_MODE_OVERHEAD_BYTES);
    _testModeToggleTime = Timing::getGlobalTime();
    requestRepaint(true);
}

void ViewPainting::initStatics() {
    _repaintRequested = _fullRepaintInternal = _fullRepaintPublic = false;
    _testModeOverHead = nullptr;
    _testModeToggleTime = 0;
}

}  // namespace defaultpkg
