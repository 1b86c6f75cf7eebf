// The texts of the views that make up their own.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class ICustomTextBoxSupport : public Interface<ICustomTextBoxSupport, 0x70000052>,
                              public ClassState<ICustomTextBoxSupport> {
public:
    virtual Reference<String> getTextForView_AboutView() = 0;
    virtual Reference<String> getTextForView_TrackNotYetAvailable() = 0;
    virtual Reference<String> getTextForView_TrackSelectionConfirm() = 0;
    virtual Reference<String> getTextForView_ShopGreeting() = 0;
    virtual Reference<String> getTextForView_ShopItemInfo() = 0;
    virtual Reference<String> getTextForView_TutorialMessageWorldMap() = 0;
    virtual Reference<String> getTextForView_CongratulationsTextBoxWorldMap() = 0;
    virtual Reference<String> getTextForView_Help() = 0;
    virtual Reference<String> getTextForView_GameOver() = 0;
    virtual Reference<String> getTextForView_TutorialMessage() = 0;
    virtual Reference<String> getTextForView_OpenBrowserConfirm() = 0;
    virtual Reference<String> getTextForView_BrowserMessage() = 0;
    virtual Reference<String> getTextForView_ExitToOpenBrowserConfirm() = 0;
};

}  // namespace defaultpkg
