// The views that show a load or a save in progress, report a failure, or ask before something is erased.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class MessageScreens : public virtual GameServices {
public:
    /// Quirk: the title is not shown.
    static void paintProgressScreen(const Reference<String>& title, const Reference<String>& text,
                                    int background);

    static void paintMessageScreen(const Reference<String>& title, const Reference<String>& text,
                                   int background);

    /// The message is the text of the view's text box.
    static void paintMessageScreen(const Reference<String>& title, int background);

    void paintView_LoadMenu() override { paintLoadingScreen(); }
    void paintView_LoadMenuFirst() override { paintView_LoadMenu(); }
    void paintView_LoadMenuAndSave() override { paintLoadingScreen(); }
    void paintView_LoadGame() override { paintLoadingScreen(); }
    void paintView_LoadCareerMode() override { paintLoadingScreen(); }
    void paintView_LoadCareerModeAndSave() override { paintLoadingScreen(); }
    void paintView_LoadShop() override { paintLoadingScreen(); }
    void paintView_LoadVehicleSelection() override { paintLoadingScreen(); }
    void paintView_LoadGameEndAnimation() override { paintLoadingScreen(); }
    void paintView_LoadSimpleOutro() override;
    void paintView_ResetGame() override;
    void paintView_SaveOptions() override;

    void paintView_ConfirmResetGame() override;
    void paintView_InitializationFailed() override;
    void paintView_NotEnoughSpace() override { paintFailureScreen(); }
    void paintView_SaveGameFailed() override { paintFailureScreen(); }
    void paintView_SaveOptionsFailed() override { paintFailureScreen(); }

protected:
    static void initStatics() {}
    static void releaseStatics() {}

private:
    static void paintLoadingScreen();
    static void paintFailureScreen();
};

}  // namespace defaultpkg
