#include "defaultpkg/screens/menus/MenuScreens.h"
#include "defaultpkg/screens/RaceView.h"

#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/CList.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CUIBackground.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/drawing/SplashScreens.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Lists.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/screens/career/RaceEnd.h"
#include "defaultpkg/screens/career/ToolTip.h"
#include "defaultpkg/screens/menus/ListBox.h"
#include "defaultpkg/screens/menus/MenuBackground.h"
#include "defaultpkg/screens/menus/MenuWidgets.h"
#include "defaultpkg/screens/menus/TextBoxViews.h"

namespace defaultpkg {

namespace {

// The main menu paints its list and its buttons this much higher, clear of the catalogue strip.
constexpr int MAIN_MENU_LIST_LIFT = 37;
constexpr int MAIN_MENU_BUTTON_LIFT = 92;

constexpr PackedRect TITLE_AREA = packRect(2, 6, 476, 26);
constexpr int TITLE_TILE_WIDTH = 28;
constexpr int TITLE_CENTER_Y = 19;
enum TitleTile { LEFT_END, RIGHT_END, MIDDLE };

constexpr PackedRect ALERT_FRAME = packRect(79, 115, 312, 93);
constexpr PackedRect ALERT_TEXT = packRect(86, 123, 296, 77);
constexpr PackedRect SECTION_UP_ARROW = packRect(224, 97, 27, 19);

/// While this lives, whatever is painted appears higher up, and answers to the pointer there.
class Lift {
public:
    explicit Lift(int pixels) : _pixels(pixels) { moveBy(pixels); }
    Lift(const Lift&) = delete;
    Lift& operator=(const Lift&) = delete;

    ~Lift() {
        moveBy(-_pixels);
        Drawing::setClip(Drawing::graphics, 0, 0, Drawing::cw,
                         Drawing::ch);  // closing an element has lifted it too
    }

private:
    static void moveBy(int pixels) {
        Drawing::graphics->translate(0, -pixels);
        Pointers::py += pixels;
    }

    int _pixels;
};

/// Help is read from the main menu, or from the pause menu of a race.
int helpBackground() {
    return RaceState::gameState == RaceState::GAME_STOPPED ? CUIBackground::MENU : CUIBackground::RACE;
}

}  // namespace

void MenuScreens::initStatics() {
    s_pauseFlagMobile = false;
    currentHeaderStringWidth = 0;
    currentHeaderCols = 0;
}

void MenuScreens::paintBackground(int background) {
    switch (background) {
        case CUIBackground::PLAIN:
        case CUIBackground::LOADING: return Drawing::useItem(SplashScreens::BACKGROUND_COLOR);
        case CUIBackground::MAIN_MENU:
        case CUIBackground::MENU: return MenuBackground::paintMenuBackground();
        case CUIBackground::RACE: return RaceView::paintViewport();
        case CUIBackground::RACE_END: return RaceEnd::paintRaceEndAnimation();
        default: return;
    }
}

void MenuScreens::paintTitleBar(const Reference<String>& title) {
    if (!title) return;

    const int width = TextMetrics::stringWidth(CFonts::MENU, title);
    if (std::exchange(currentHeaderStringWidth, width) != width)
        currentHeaderCols = (width + TITLE_TILE_WIDTH - 1) / TITLE_TILE_WIDTH + 2;

    const int left = (SCREEN_WIDTH - currentHeaderCols * TITLE_TILE_WIDTH) / 2;
    for (int column = 0; column < currentHeaderCols; ++column) {
        const TitleTile tile = column == 0 ? LEFT_END : column == currentHeaderCols - 1 ? RIGHT_END : MIDDLE;
        Outfits::drawOutfit(COutfits::TITLE_TILE, left + column * TITLE_TILE_WIDTH, TITLE_CENTER_Y, tile);
    }

    const ScopedElement element(TITLE_AREA);
    MenuWidgets::drawTitleBar(title);
}

void MenuScreens::paintAlertBox(const Reference<String>& text) {
    ToolTip::paintSelectionStyleBackgroundBorders(ALERT_FRAME, ToolTip::FRAMED_BOX_COLOUR);

    const ScopedElement element(ALERT_TEXT);
    TextDrawing::drawCenteredText(text, CFonts::MEDIUM, CFonts::SMALL);
}

void MenuScreens::paintMainMenuScreen(int background) {
    const bool isMainMenu = ViewHandler::_currentView == CViews::MAIN_MENU;
    paintBackground(background);
    {
        const Lift lift(isMainMenu ? MAIN_MENU_LIST_LIFT : 0);
        ListBox::paintListBox(CList::LIST_TYPE_MAIN_MENU, 0);
    }
    const Lift lift(isMainMenu ? MAIN_MENU_BUTTON_LIFT : 0);
    MenuWidgets::paintSoftKeyButtons();
}

void MenuScreens::paintListBoxScreen(const Reference<String>& title, int background) {
    paintBackground(background);
    ListBox::paintListBox(CList::LIST_TYPE_SCREEN, 0);
    paintTitleBar(title);
    MenuWidgets::paintSoftKeyButtons();
}

void MenuScreens::paintTextBoxScreen(const Reference<String>& title, int background) {
    paintBackground(background);
    TextBoxViews::paintStandardTextBox();
    paintTitleBar(title);
    MenuWidgets::paintSoftKeyButtons();
}

void MenuScreens::paintSectionTextBoxScreen(const Reference<String>& title, const Reference<String>& label,
                                            int index, int count, int background) {
    paintBackground(background);
    TextBoxViews::paintStandardTextBox(SECTION_UP_ARROW);
    ListBox::paintSectionHeader(label, index, count);
    paintTitleBar(title);
    MenuWidgets::paintSoftKeyButtons();
}

void MenuScreens::paintGetMoreGamesScreen(const Reference<String>& title, int background) {
    paintBackground(background);
    paintTitleBar(title);
    TextBoxViews::paintFittingTextBox(TextBoxViews::getViewText());
    MenuWidgets::paintSoftKeyButtons();
}

void MenuScreens::paintView_MainMenu() {
    s_pauseFlagMobile = false;
    paintMainMenuScreen(CUIBackground::MAIN_MENU);
}

void MenuScreens::paintView_OptionsMenu() {
    paintListBoxScreen(Lists::getCommandLabel(CCommands::OPTIONS), CUIBackground::MENU);
}

void MenuScreens::paintView_Pause() {
    s_pauseFlagMobile = true;
    paintListBoxScreen(Strings::getString(CStrings::PAUSED), CUIBackground::RACE);
}

void MenuScreens::paintView_RaceFailedMenu() {
    paintListBoxScreen(Strings::getString(CStrings::RACE_FAILED), CUIBackground::RACE_END);
}

void MenuScreens::paintView_AboutView() {
    const int page = ViewHandler::selectedAboutPage;
    paintSectionTextBoxScreen(Strings::getString(CStrings::ABOUT_TITLE), getListItemLabel_AboutPage(page),
                              page, getListItemCount_AboutPage(), CUIBackground::MENU);
}

void MenuScreens::paintView_HelpMenu() {
    paintListBoxScreen(Lists::getCommandLabel(CCommands::HELP), helpBackground());
}

void MenuScreens::paintView_Help() {
    paintTextBoxScreen(Strings::getString(CStrings::HELP_TITLE), helpBackground());
}

void MenuScreens::paintView_OpenBrowserConfirm() {
    paintGetMoreGamesScreen(nullptr, CUIBackground::MENU);
}

void MenuScreens::paintView_ExitToOpenBrowserConfirm() {
    paintGetMoreGamesScreen(nullptr, CUIBackground::MENU);
}

void MenuScreens::paintView_BrowserMessage() {
    paintTextBoxScreen(nullptr, CUIBackground::MENU);
}

}  // namespace defaultpkg
