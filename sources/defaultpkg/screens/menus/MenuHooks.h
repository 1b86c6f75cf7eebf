// What the screen flow asks of the menus: small operations on entering and ticking a view, and predicates.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class MenuHooks : public virtual GameServices {
public:
    /// The main menu has been reached.
    static inline bool firstLoadingPassed = false;

    void hook_enterMenu() override;
    void hook_enterHelpMenu() override;
    void hook_enterOptionsMenu() override;
    void hook_enterAboutScreen() override;
    void hook_initRaceSelectMenu() override;
    void hook_showLockAnimation() override;
    void hook_initRaceFailedMenu() override;
    void hook_tickRaceFailedMenu() override;
    void hook_trackSelected() override;
    void hook_tickAboutView() override;
    void hook_playSelectionSoundEffect() override;

    bool hook_isOptionsChanged() override;
    bool hook_isVolumeControlInPauseMenu() override { return true; }
    bool hook_isIngameHelpAvailable() override { return true; }
    bool hook_isCareerMode() override;
    bool hook_isRaceQualified() override;
    bool hook_isFirstTagTeamPlayerSelected() override;
    bool hook_isGameStarted() override;
    bool hook_isSelectedItemTogglable() override;
    bool hook_isLanguageChangeNeeded() override;

    /// A team race takes two vehicles.
    bool hook_isTrackAvailable() override;

    /// Quirk: these two also book the finale that they announce, so each is true only once in a career.
    bool hook_allRacesGold() override;
    bool hook_allRacesDone() override;

protected:
    static void initStatics();
    static void releaseStatics() {}
};

}  // namespace defaultpkg
