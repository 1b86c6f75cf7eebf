#include "defaultpkg/screens/menus/MessageScreens.h"

#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CUIBackground.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Lists.h"
#include "defaultpkg/screens/menus/MenuScreens.h"
#include "defaultpkg/screens/menus/MenuWidgets.h"
#include "defaultpkg/screens/menus/TextBoxViews.h"

namespace defaultpkg {

void MessageScreens::paintProgressScreen(const Reference<String>& /*title*/, const Reference<String>& text,
                                         int background) {
    MenuScreens::paintBackground(background);
    MenuWidgets::paintLoadingBar(text, ResourceLoader::progressBar[ResourceLoader::PROGRESS_DONE],
                                 ResourceLoader::progressBar[ResourceLoader::PROGRESS_TOTAL]);
}

void MessageScreens::paintMessageScreen(const Reference<String>& title, const Reference<String>& text,
                                        int background) {
    MenuScreens::paintBackground(background);
    MenuScreens::paintTitleBar(title);
    MenuScreens::paintAlertBox(text);
    MenuWidgets::paintSoftKeyButtons();
}

void MessageScreens::paintMessageScreen(const Reference<String>& title, int background) {
    paintMessageScreen(title, TextBoxViews::getViewText(), background);
}

void MessageScreens::paintLoadingScreen() {
    paintProgressScreen(nullptr, Strings::getString(CStrings::LOADING), CUIBackground::LOADING);
}

// The way out only waits for the music to fade, and nothing loads meanwhile; so it paints the loading
// scene without its label.
void MessageScreens::paintView_LoadSimpleOutro() {
    paintProgressScreen(nullptr, nullptr, CUIBackground::LOADING);
}

void MessageScreens::paintView_ResetGame() {
    paintProgressScreen(Strings::getString(CStrings::RESET_TITLE), Strings::getString(CStrings::RESETTING),
                        CUIBackground::LOADING);
}

void MessageScreens::paintView_SaveOptions() {
    paintProgressScreen(Lists::getCommandLabel(CCommands::OPTIONS), Strings::getString(CStrings::SAVING),
                        CUIBackground::LOADING);
}

void MessageScreens::paintView_ConfirmResetGame() {
    paintMessageScreen(Lists::getCommandLabel(CCommands::OPTIONS),
                       Strings::getString(CStrings::RESET_QUESTION), CUIBackground::MENU);
}

/// On a plain background, since the menus' pictures may not be there.
void MessageScreens::paintView_InitializationFailed() {
    paintMessageScreen(nullptr, CUIBackground::PLAIN);
}

void MessageScreens::paintFailureScreen() {
    paintMessageScreen(nullptr, CUIBackground::MENU);
}

}  // namespace defaultpkg
