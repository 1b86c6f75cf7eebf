// The numbers by which the screen flow names the game's hooks. The game and the bundle compiler both expand
// these.
#pragma once

/// X(id, hook) for each operation. Any other id does nothing.
#define RIDA_VIEW_OPERATIONS(X)                    \
    X(1, hook_tickAboutView)                       \
    X(2, hook_tickPlatformInitialization)          \
    X(3, hook_enterFirstPlayerVehicleSelection)    \
    X(4, hook_enterSecondPlayerVehicleSelection)   \
    X(5, hook_selectVehicle)                       \
    X(6, hook_tickVehicleSelection)                \
    X(7, hook_showLockAnimation)                   \
    X(8, hook_tickLoadSimpleOutro)                 \
    X(9, hook_enterWorldMap)                       \
    X(10, hook_tickWorldMap)                       \
    X(11, hook_enterShop)                          \
    X(12, hook_tickShop)                           \
    X(13, hook_enterShopCategoryView)              \
    X(14, hook_shopBuyItem)                        \
    X(15, hook_trackSelected)                      \
    X(16, hook_playSelectionSoundEffect)           \
    X(17, hook_tickTutorialMessage)                \
    X(18, hook_loadSplashScreen)                   \
    X(19, hook_unloadSplashScreen)                 \
    X(20, hook_loadSplashResources)                \
    X(22, hook_enterAboutScreen)                   \
    X(23, hook_enterHelpMenu)                      \
    X(24, hook_startGameLogic)                     \
    X(25, hook_pauseGameLogic)                     \
    X(26, hook_resumeGameLogic)                    \
    X(27, hook_stopGameLogic)                      \
    X(28, hook_tickGame)                           \
    X(29, hook_tickGameIntroWait)                  \
    X(30, hook_tickRaceEndAnimation)               \
    X(31, hook_initRaceEndAnimation)               \
    X(32, hook_initRaceFailedMenu)                 \
    X(33, hook_tickRaceFailedMenu)                 \
    X(34, hook_restartRace)                        \
    X(35, hook_closeTutorialScreenDuringRaceIntro) \
    X(36, hook_initGameEndAnimation)               \
    X(37, hook_tickLoadGameEndAnimation)           \
    X(38, hook_toggleMusic)                        \
    X(39, hook_toggleEffects)                      \
    X(40, hook_adjustSelectedOption)               \
    X(41, hook_handleToggling)                     \
    X(42, hook_initialize)                         \
    X(43, hook_tickResetGame)                      \
    X(44, hook_enterOptionsMenu)                   \
    X(48, hook_prepareResourceLoading)             \
    X(49, hook_tickLoadMenu)                       \
    X(50, hook_tickLoadMenuAndSave)                \
    X(51, hook_tickLoadGame)                       \
    X(52, hook_tickLoadCareer)                     \
    X(53, hook_tickLoadShop)                       \
    X(54, hook_tickLoadCareerAndSave)              \
    X(55, hook_tickLoadVehicleSelection)           \
    X(56, hook_resetVehicleSelectionScreen)        \
    X(57, hook_enableBrowser)                      \
    X(58, hook_disableBrowser)                     \
    X(59, hook_tryOpenBrowser)                     \
    X(60, hook_tryOpenBrowserBeforeExit)           \
    X(61, hook_enterMenu)                          \
    X(62, hook_tickSaveOptions)

/// X(id, hook) for each predicate. Any other id holds.
#define RIDA_VIEW_PREDICATES(X)                            \
    X(1, hook_isIngameHelpAvailable)                       \
    X(2, hook_isFirstTagTeamPlayerSelected)                \
    X(3, hook_isAllVehiclesSelected)                       \
    X(4, hook_isCurrentVehicleLocked)                      \
    X(5, hook_isShopSelected)                              \
    X(6, hook_isEnoughMoney)                               \
    X(7, hook_isItemAlreadyPurchased)                      \
    X(8, hook_isTrackAvailable)                            \
    X(9, hook_isSplashScreensToShow)                       \
    X(10, hook_isPlatformInitializedAndSplashScreensShown) \
    X(12, hook_isRaceQualified)                            \
    X(13, hook_isCareerMode)                               \
    X(14, hook_isGameStarted)                              \
    X(15, hook_allRacesGold)                               \
    X(16, hook_allRacesDone)                               \
    X(17, hook_isVolumeControlInPauseMenu)                 \
    X(18, hook_isSelectedItemTogglable)                    \
    X(19, hook_isEnoughSpace)                              \
    X(20, hook_isOptionsChanged)                           \
    X(22, hook_canOpenBrowser)                             \
    X(23, hook_canOpenBrowserWithoutExitingApplication)    \
    X(24, hook_isBrowserOpeningLater)                      \
    X(25, hook_showMessageAfterExit)
