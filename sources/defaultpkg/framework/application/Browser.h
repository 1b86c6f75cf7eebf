// The game's web link. Its views stay out of sight while there is none.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class Browser : public virtual GameServices {
public:
    static inline Reference<String> browserUrl;
    static inline Reference<String> browserOpenConfirmMsg;
    static inline Reference<String> browserOpenLaterMsg;
    static inline Reference<String> browserExitConfirmMsg;

    bool hook_canOpenBrowser() override { return browserUrl != nullptr; }
    void hook_tryOpenBrowser() override { platformRequest(browserUrl); }
    void hook_tryOpenBrowserBeforeExit() override { platformRequest(browserUrl); }

    // A desktop's browser is always there, and opens at once beside the game.
    bool hook_canOpenBrowserWithoutExitingApplication() override { return true; }
    bool hook_isBrowserOpeningLater() override { return false; }
    bool hook_showMessageAfterExit() override { return false; }
    void hook_enableBrowser() override {}
    void hook_disableBrowser() override {}

    Reference<String> getTextForView_OpenBrowserConfirm() override { return browserOpenConfirmMsg; }
    Reference<String> getTextForView_BrowserMessage() override { return browserOpenLaterMsg; }
    Reference<String> getTextForView_ExitToOpenBrowserConfirm() override { return browserExitConfirmMsg; }

protected:
    static void initStatics() { releaseStatics(); }
    static void releaseStatics() {
        browserUrl = browserOpenConfirmMsg = browserOpenLaterMsg = browserExitConfirmMsg = nullptr;
    }
};

}  // namespace defaultpkg
