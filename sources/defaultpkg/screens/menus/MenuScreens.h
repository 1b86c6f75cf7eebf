// The menu, help, about and browser views, each a recipe of background, list or text, title and buttons.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

/// A background is one of `CUIBackground`. A null title means no title bar.
class MenuScreens : public virtual GameServices {
public:
    /// The help views were opened from the pause menu, so the race shows behind them, dimmed.
    static inline bool s_pauseFlagMobile = false;

    static void paintBackground(int background);
    static void paintTitleBar(const Reference<String>& title);
    static void paintAlertBox(const Reference<String>& text);

    static void paintMainMenuScreen(int background);
    static void paintListBoxScreen(const Reference<String>& title, int background);
    static void paintTextBoxScreen(const Reference<String>& title, int background);
    static void paintSectionTextBoxScreen(const Reference<String>& title, const Reference<String>& label,
                                          int index, int count, int background);
    static void paintGetMoreGamesScreen(const Reference<String>& title, int background);

    void paintView_MainMenu() override;
    void paintView_OptionsMenu() override;
    void paintView_Pause() override;
    void paintView_RaceFailedMenu() override;
    void paintView_AboutView() override;
    void paintView_AboutViewTransition() override { paintView_AboutView(); }
    void paintView_HelpMenu() override;
    void paintView_Help() override;
    void paintView_HelpSelected() override { paintView_Help(); }
    void paintView_OpenBrowserConfirm() override;
    void paintView_ExitToOpenBrowserConfirm() override;
    void paintView_BrowserMessage() override;

    // These views have no picture of their own.
    void paintView_SoundSelected() override {}
    void paintView_PauseSoundSelected() override {}
    void paintView_GameOver() override {}

protected:
    static void initStatics();
    static void releaseStatics() {}

private:
    /// The width of the last title in pixels, and the tiles that it takes.
    static inline int currentHeaderStringWidth = 0;
    static inline int currentHeaderCols = 0;
};

}  // namespace defaultpkg
