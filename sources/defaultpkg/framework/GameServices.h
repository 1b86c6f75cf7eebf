// All that the framework may ask of the game.
#pragma once

#include "defaultpkg/framework/interfaces/ICustomKeySupport.h"
#include "defaultpkg/framework/interfaces/ICustomLanguageSupport.h"
#include "defaultpkg/framework/interfaces/ICustomLifetimeSupport.h"
#include "defaultpkg/framework/interfaces/ICustomResourceSupport.h"
#include "defaultpkg/framework/interfaces/ICustomTextBoxSupport.h"
#include "defaultpkg/framework/interfaces/IFontSupport.h"
#include "defaultpkg/framework/interfaces/IListSupport.h"
#include "defaultpkg/framework/interfaces/IPersistenceSupport.h"
#include "defaultpkg/framework/interfaces/ISoundManipulation.h"
#include "defaultpkg/framework/interfaces/ISplashSupport.h"
#include "defaultpkg/framework/interfaces/IThreadSupport.h"
#include "defaultpkg/framework/interfaces/IViewHandlerHooks.h"
#include "defaultpkg/framework/interfaces/_ICommandSupport.h"
#include "defaultpkg/framework/interfaces/_ILanguageSupport.h"
#include "defaultpkg/framework/interfaces/_IMainControl.h"
#include "defaultpkg/framework/interfaces/_ITextBoxSupport.h"
#include "java/lang/Runnable.h"
#include "javax/microedition/midlet/MIDlet.h"

namespace defaultpkg {

/// Derives from every one of `Interfaces`, and answers the class id of any.
template <typename... Interfaces>
class Implements : public Interfaces... {
public:
    bool instanceOf(int id) const override { return (Interfaces::instanceOf(id) || ...); }

    void* queryInterface(int id) override {
        void* view = nullptr;
        ((view = view ? view : Interfaces::queryInterface(id)), ...);
        return view;
    }
};

/// Each topic of the game class that has hooks derives from this, virtually, and overrides its own.
class GameServices
    : public Implements<javax::microedition::midlet::MIDlet, _IMainControl, ISoundManipulation,
                        ICustomResourceSupport, IFontSupport, ICustomKeySupport, IPersistenceSupport,
                        _ICommandSupport, _ILanguageSupport, ICustomLanguageSupport, _ITextBoxSupport,
                        ICustomTextBoxSupport, IListSupport, IThreadSupport, java::lang::Runnable,
                        ICustomLifetimeSupport, ISplashSupport, IViewHandlerHooks> {
public:
    /// The one game object, from the start sequence until the statics are released.
    static inline Reference<GameServices> Instance;

    // The start and stop sequences.
    virtual void _zephlanStartApp() = 0;
    virtual void _zephlanDestroyApp(bool unconditional) = 0;

    /// One stage of loading the level; true after the last.
    virtual bool loadLevelStage() { return true; }  // PENDING

    /// Paints and hit-tests the buttons of the soft keys.
    virtual void paintButtons() {}  // PENDING

    // Hooks that no view of this game is bound to.
    virtual void hook_prepareLanguageChange() = 0;
    virtual void hook_languageChanged() = 0;
    virtual void hook_prepareLanguageMenu() = 0;
    virtual bool hook_isLanguageChangeNeeded() { return true; }  // PENDING
    virtual bool hook_isCheatsUsed() = 0;
    virtual void hook_initRaceSelectMenu() {}  // PENDING

    // Places where a build for one operator or handset could join in. This one has nothing to add.
    virtual void initOperatorIntegration() {}
    virtual void notifyGameStart() {}
    virtual void notifyGameEnd() {}
    virtual void drawSlider() {}
    virtual void drawCheckBox() {}
    virtual bool shouldLoadCustomResource(int /*resource*/) { return false; }
    virtual void _loadLowPriorityCustomResource(int /*resource*/) {}
    virtual void _loadHighPriorityCustomResource(int /*resource*/) {}
    virtual void _unloadCustomResource(int /*resource*/) {}

    // PENDING BEGIN: stand-ins until every topic has arrived.
    int drawString_CustomFont(int, const Reference<Graphics>&, const Reference<Object>&, int, int, int, int,
                              int) override {
        return 0;
    }
    int charWidth_CustomFont(int, char16_t) override { return 0; }
    int stringWidth_CustomFont(int, const Reference<Object>&, int, int) override { return 0; }
    int drawString_oscillatingFont(const Reference<Graphics>&, const Reference<Object>&, int, int, int, int,
                                   int) override {
        return 0;
    }
    Reference<String> _getCustomTextBoxText() override { return nullptr; }
    Reference<String> getTextForView_AboutView() override { return nullptr; }
    Reference<String> getTextForView_TrackNotYetAvailable() override { return nullptr; }
    Reference<String> getTextForView_TrackSelectionConfirm() override { return nullptr; }
    Reference<String> getTextForView_ShopGreeting() override { return nullptr; }
    Reference<String> getTextForView_ShopItemInfo() override { return nullptr; }
    Reference<String> getTextForView_TutorialMessageWorldMap() override { return nullptr; }
    Reference<String> getTextForView_CongratulationsTextBoxWorldMap() override { return nullptr; }
    Reference<String> getTextForView_Help() override { return nullptr; }
    Reference<String> getTextForView_GameOver() override { return nullptr; }
    Reference<String> getTextForView_TutorialMessage() override { return nullptr; }
    Reference<String> getTextForView_OpenBrowserConfirm() override { return nullptr; }
    Reference<String> getTextForView_BrowserMessage() override { return nullptr; }
    Reference<String> getTextForView_ExitToOpenBrowserConfirm() override { return nullptr; }
    int getMenuStatus(int) override { return 0; }
    int getListItemCount_AboutPage() override { return 0; }
    Reference<String> getListItemLabel_AboutPage(int) override { return nullptr; }
    int getListItemCount_Language() override { return 0; }
    Reference<String> getListItemLabel_Language(int) override { return nullptr; }
    int getListItemCount_HelpChapter() override { return 0; }
    Reference<String> getListItemLabel_HelpChapter(int) override { return nullptr; }
    int getListItemCount_RaceSelectMenu() override { return 0; }
    Reference<String> getListItemLabel_RaceSelectMenu(int) override { return nullptr; }
    int getListItemStatus_RaceSelectMenu(int) override { return 0; }
    int getListItemCount_VehicleSelectMenu() override { return 0; }
    Reference<String> getListItemLabel_VehicleSelectMenu(int) override { return nullptr; }
    int getListItemStatus_VehicleSelectMenu(int) override { return 0; }
    void loadSplash_ZVR() override {}
    bool paintSplash_ZVR(int) override { return false; }
    void unloadSplash_ZVR() override {}
    void loadSplash_Halvora() override {}
    bool paintSplash_Halvora(int) override { return false; }
    void unloadSplash_Halvora() override {}
    void loadSplash_Game() override {}
    bool paintSplash_Game(int) override { return false; }
    void unloadSplash_Game() override {}
    void paintView_SplashScreensShown() override {}
    void paintView_AboutViewTransition() override {}
    void paintView_AboutView() override {}
    void paintView_EnterInitialLoad() override {}
    void paintView_InitialWait() override {}
    void paintView_Pause() override {}
    void paintView_VehicleSelection() override {}
    void paintView_LoadSimpleOutro() override {}
    void paintView_SimpleOutro() override {}
    void paintView_WorldMap() override {}
    void paintView_TrackNotYetAvailable() override {}
    void paintView_TrackSelectionConfirm() override {}
    void paintView_ShopGreeting() override {}
    void paintView_Shop() override {}
    void paintView_ShopCategoryView() override {}
    void paintView_ShopItemAlreadyPurchased() override {}
    void paintView_ShopNotEnoughMoney() override {}
    void paintView_ShopItemPurchaseConfirm() override {}
    void paintView_ShopItemInfo() override {}
    void paintView_TutorialMessageWorldMap() override {}
    void paintView_CongratulationsTextBoxWorldMap() override {}
    void paintView_EnterSplashScreens() override {}
    void paintView_StartSplashShow() override {}
    void paintView_SplashScreen() override {}
    void paintView_MainMenu() override {}
    void paintView_HelpMenu() override {}
    void paintView_HelpSelected() override {}
    void paintView_Help() override {}
    void paintView_GameIntroWait() override {}
    void paintView_Game() override {}
    void paintView_GameOver() override {}
    void paintView_RaceFailedMenu() override {}
    void paintView_RaceEndAnimation() override {}
    void paintView_GameEndAnimation() override {}
    void paintView_TutorialMessage() override {}
    void paintView_LoadGameEndAnimation() override {}
    void paintView_OptionsMenu() override {}
    void paintView_SoundSelected() override {}
    void paintView_PauseSoundSelected() override {}
    void paintView_Intro() override {}
    void paintView_InitializationFailed() override {}
    void paintView_NotEnoughSpace() override {}
    void paintView_ConfirmResetGame() override {}
    void paintView_ResetGame() override {}
    void paintView_LoadMenuFirst() override {}
    void paintView_LoadMenu() override {}
    void paintView_LoadGame() override {}
    void paintView_LoadMenuAndSave() override {}
    void paintView_LoadCareerModeAndSave() override {}
    void paintView_LoadCareerMode() override {}
    void paintView_LoadShop() override {}
    void paintView_LoadVehicleSelection() override {}
    void paintView_OpenBrowserConfirm() override {}
    void paintView_BrowserMessage() override {}
    void paintView_ExitToOpenBrowserConfirm() override {}
    void paintView_SaveOptions() override {}
    void paintView_SaveGameFailed() override {}
    void paintView_SaveOptionsFailed() override {}
    void hook_tickAboutView() override {}
    void hook_tickPlatformInitialization() override {}
    void hook_enterFirstPlayerVehicleSelection() override {}
    void hook_enterSecondPlayerVehicleSelection() override {}
    void hook_selectVehicle() override {}
    void hook_tickVehicleSelection() override {}
    void hook_showLockAnimation() override {}
    void hook_tickLoadSimpleOutro() override {}
    void hook_enterWorldMap() override {}
    void hook_tickWorldMap() override {}
    void hook_enterShop() override {}
    void hook_tickShop() override {}
    void hook_enterShopCategoryView() override {}
    void hook_shopBuyItem() override {}
    void hook_trackSelected() override {}
    void hook_playSelectionSoundEffect() override {}
    void hook_tickTutorialMessage() override {}
    void hook_loadSplashScreen() override {}
    void hook_unloadSplashScreen() override {}
    void hook_loadSplashResources() override {}
    void hook_enterAboutScreen() override {}
    void hook_enterHelpMenu() override {}
    void hook_startGameLogic() override {}
    void hook_pauseGameLogic() override {}
    void hook_resumeGameLogic() override {}
    void hook_stopGameLogic() override {}
    void hook_tickGame() override {}
    void hook_tickGameIntroWait() override {}
    void hook_tickRaceEndAnimation() override {}
    void hook_initRaceEndAnimation() override {}
    void hook_initRaceFailedMenu() override {}
    void hook_tickRaceFailedMenu() override {}
    void hook_restartRace() override {}
    void hook_closeTutorialScreenDuringRaceIntro() override {}
    void hook_initGameEndAnimation() override {}
    void hook_tickLoadGameEndAnimation() override {}
    void hook_toggleMusic() override {}
    void hook_toggleEffects() override {}
    void hook_adjustSelectedOption() override {}
    void hook_handleToggling() override {}
    void hook_initialize() override {}
    void hook_tickResetGame() override {}
    void hook_enterOptionsMenu() override {}
    void hook_prepareResourceLoading() override {}
    void hook_tickLoadMenu() override {}
    void hook_tickLoadMenuAndSave() override {}
    void hook_tickLoadGame() override {}
    void hook_tickLoadCareer() override {}
    void hook_tickLoadShop() override {}
    void hook_tickLoadCareerAndSave() override {}
    void hook_tickLoadVehicleSelection() override {}
    void hook_resetVehicleSelectionScreen() override {}
    void hook_enableBrowser() override {}
    void hook_disableBrowser() override {}
    void hook_tryOpenBrowser() override {}
    void hook_tryOpenBrowserBeforeExit() override {}
    void hook_enterMenu() override {}
    void hook_tickSaveOptions() override {}
    bool hook_isIngameHelpAvailable() override { return false; }
    bool hook_isFirstTagTeamPlayerSelected() override { return false; }
    bool hook_isAllVehiclesSelected() override { return false; }
    bool hook_isCurrentVehicleLocked() override { return false; }
    bool hook_isShopSelected() override { return false; }
    bool hook_isEnoughMoney() override { return false; }
    bool hook_isItemAlreadyPurchased() override { return false; }
    bool hook_isTrackAvailable() override { return false; }
    bool hook_isSplashScreensToShow() override { return false; }
    bool hook_isPlatformInitializedAndSplashScreensShown() override { return false; }
    bool hook_isRaceQualified() override { return false; }
    bool hook_isCareerMode() override { return false; }
    bool hook_isGameStarted() override { return false; }
    bool hook_allRacesGold() override { return false; }
    bool hook_allRacesDone() override { return false; }
    bool hook_isVolumeControlInPauseMenu() override { return false; }
    bool hook_isSelectedItemTogglable() override { return false; }
    bool hook_isEnoughSpace() override { return false; }
    bool hook_isOptionsChanged() override { return false; }
    bool hook_canOpenBrowser() override { return false; }
    bool hook_canOpenBrowserWithoutExitingApplication() override { return false; }
    bool hook_isBrowserOpeningLater() override { return false; }
    bool hook_showMessageAfterExit() override { return false; }
    void cheat(int) override {}
    // PENDING END
};

inline GameServices& game() {
    return *GameServices::Instance;
}

}  // namespace defaultpkg
