// All that the screen flow can make the game do: paint a view, run an operation, answer a predicate.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class IViewHandlerHooks : public Interface<IViewHandlerHooks, 0x7000004F>,
                          public ClassState<IViewHandlerHooks> {
public:
    // Painters, in the order of their views.
    virtual void paintView_AboutViewTransition() = 0;
    virtual void paintView_AboutView() = 0;
    virtual void paintView_EnterInitialLoad() = 0;
    virtual void paintView_InitialWait() = 0;
    virtual void paintView_Pause() = 0;
    virtual void paintView_RaceQuitToMenuConfirm() = 0;
    virtual void paintView_VehicleSelection() = 0;
    virtual void paintView_LoadSimpleOutro() = 0;
    virtual void paintView_SimpleOutro() = 0;
    virtual void paintView_WorldMap() = 0;
    virtual void paintView_TrackNotYetAvailable() = 0;
    virtual void paintView_TrackSelectionConfirm() = 0;
    virtual void paintView_ShopGreeting() = 0;
    virtual void paintView_Shop() = 0;
    virtual void paintView_ShopCategoryView() = 0;
    virtual void paintView_ShopItemAlreadyPurchased() = 0;
    virtual void paintView_ShopNotEnoughMoney() = 0;
    virtual void paintView_ShopItemPurchaseConfirm() = 0;
    virtual void paintView_ShopItemInfo() = 0;
    virtual void paintView_TutorialMessageWorldMap() = 0;
    virtual void paintView_CongratulationsTextBoxWorldMap() = 0;
    virtual void paintView_EnterSplashScreens() = 0;
    virtual void paintView_StartSplashShow() = 0;
    virtual void paintView_SplashScreen() = 0;
    virtual void paintView_MainMenu() = 0;
    virtual void paintView_HelpMenu() = 0;
    virtual void paintView_HelpSelected() = 0;
    virtual void paintView_Help() = 0;
    virtual void paintView_GameIntroWait() = 0;
    virtual void paintView_Game() = 0;
    virtual void paintView_GameOver() = 0;
    virtual void paintView_RaceRestartConfirm() = 0;
    virtual void paintView_RaceFailedMenu() = 0;
    virtual void paintView_RaceEndAnimation() = 0;
    virtual void paintView_GameEndAnimation() = 0;
    virtual void paintView_TutorialMessage() = 0;
    virtual void paintView_LoadGameEndAnimation() = 0;
    virtual void paintView_OptionsMenu() = 0;
    virtual void paintView_RaceQuitToMapConfirm() = 0;
    virtual void paintView_SoundSelected() = 0;
    virtual void paintView_PauseSoundSelected() = 0;
    virtual void paintView_Intro() = 0;
    virtual void paintView_InitializationFailed() = 0;
    virtual void paintView_NotEnoughSpace() = 0;
    virtual void paintView_ConfirmResetGame() = 0;
    virtual void paintView_ResetGame() = 0;
    virtual void paintView_LoadMenuFirst() = 0;
    virtual void paintView_LoadMenu() = 0;
    virtual void paintView_LoadGame() = 0;
    virtual void paintView_LoadMenuAndSave() = 0;
    virtual void paintView_LoadCareerModeAndSave() = 0;
    virtual void paintView_LoadCareerMode() = 0;
    virtual void paintView_LoadShop() = 0;
    virtual void paintView_LoadVehicleSelection() = 0;
    virtual void paintView_OpenBrowserConfirm() = 0;
    virtual void paintView_BrowserMessage() = 0;
    virtual void paintView_ExitToOpenBrowserConfirm() = 0;
    virtual void paintView_SaveOptions() = 0;
    virtual void paintView_SaveGameFailed() = 0;
    virtual void paintView_SaveOptionsFailed() = 0;

    // Operations, in the order of their ids.
    virtual void hook_tickAboutView() = 0;
    virtual void hook_tickPlatformInitialization() = 0;
    virtual void hook_enterFirstPlayerVehicleSelection() = 0;
    virtual void hook_enterSecondPlayerVehicleSelection() = 0;
    virtual void hook_selectVehicle() = 0;
    virtual void hook_tickVehicleSelection() = 0;
    virtual void hook_showLockAnimation() = 0;
    virtual void hook_tickLoadSimpleOutro() = 0;
    virtual void hook_enterWorldMap() = 0;
    virtual void hook_tickWorldMap() = 0;
    virtual void hook_enterShop() = 0;
    virtual void hook_tickShop() = 0;
    virtual void hook_enterShopCategoryView() = 0;
    virtual void hook_shopBuyItem() = 0;
    virtual void hook_trackSelected() = 0;
    virtual void hook_playSelectionSoundEffect() = 0;
    virtual void hook_tickTutorialMessage() = 0;
    virtual void hook_loadSplashScreen() = 0;
    virtual void hook_unloadSplashScreen() = 0;
    virtual void hook_loadSplashResources() = 0;
    virtual void hook_enterAboutScreen() = 0;
    virtual void hook_enterHelpMenu() = 0;
    virtual void hook_startGameLogic() = 0;
    virtual void hook_pauseGameLogic() = 0;
    virtual void hook_resumeGameLogic() = 0;
    virtual void hook_stopGameLogic() = 0;
    virtual void hook_tickGame() = 0;
    virtual void hook_tickGameIntroWait() = 0;
    virtual void hook_tickRaceEndAnimation() = 0;
    virtual void hook_initRaceEndAnimation() = 0;
    virtual void hook_initRaceFailedMenu() = 0;
    virtual void hook_tickRaceFailedMenu() = 0;
    virtual void hook_restartRace() = 0;
    virtual void hook_closeTutorialScreenDuringRaceIntro() = 0;
    virtual void hook_initGameEndAnimation() = 0;
    virtual void hook_tickLoadGameEndAnimation() = 0;
    virtual void hook_toggleMusic() = 0;
    virtual void hook_toggleEffects() = 0;
    virtual void hook_adjustSelectedOption() = 0;
    virtual void hook_handleToggling() = 0;
    virtual void hook_initialize() = 0;
    virtual void hook_tickResetGame() = 0;
    virtual void hook_enterOptionsMenu() = 0;
    virtual void hook_prepareResourceLoading() = 0;
    virtual void hook_tickLoadMenu() = 0;
    virtual void hook_tickLoadMenuAndSave() = 0;
    virtual void hook_tickLoadGame() = 0;
    virtual void hook_tickLoadCareer() = 0;
    virtual void hook_tickLoadShop() = 0;
    virtual void hook_tickLoadCareerAndSave() = 0;
    virtual void hook_tickLoadVehicleSelection() = 0;
    virtual void hook_resetVehicleSelectionScreen() = 0;
    virtual void hook_enableBrowser() = 0;
    virtual void hook_disableBrowser() = 0;
    virtual void hook_tryOpenBrowser() = 0;
    virtual void hook_tryOpenBrowserBeforeExit() = 0;
    virtual void hook_enterMenu() = 0;
    virtual void hook_tickSaveOptions() = 0;

    // Predicates, in the order of their ids.
    virtual bool hook_isIngameHelpAvailable() = 0;
    virtual bool hook_isFirstTagTeamPlayerSelected() = 0;
    virtual bool hook_isAllVehiclesSelected() = 0;
    virtual bool hook_isCurrentVehicleLocked() = 0;
    virtual bool hook_isShopSelected() = 0;
    virtual bool hook_isEnoughMoney() = 0;
    virtual bool hook_isItemAlreadyPurchased() = 0;
    virtual bool hook_isTrackAvailable() = 0;
    virtual bool hook_isSplashScreensToShow() = 0;
    virtual bool hook_isPlatformInitializedAndSplashScreensShown() = 0;
    virtual bool hook_isRaceQualified() = 0;
    virtual bool hook_isCareerMode() = 0;
    virtual bool hook_isGameStarted() = 0;
    virtual bool hook_allRacesGold() = 0;
    virtual bool hook_allRacesDone() = 0;
    virtual bool hook_isVolumeControlInPauseMenu() = 0;
    virtual bool hook_isSelectedItemTogglable() = 0;
    virtual bool hook_isEnoughSpace() = 0;
    virtual bool hook_isOptionsChanged() = 0;
    virtual bool hook_canOpenBrowser() = 0;
    virtual bool hook_canOpenBrowserWithoutExitingApplication() = 0;
    virtual bool hook_isBrowserOpeningLater() = 0;
    virtual bool hook_showMessageAfterExit() = 0;

    /// A key sequence has been typed.
    virtual void cheat(int code) = 0;
};

}  // namespace defaultpkg
