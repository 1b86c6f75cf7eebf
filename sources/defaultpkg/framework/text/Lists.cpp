#include "defaultpkg/framework/text/Lists.h"

#include <algorithm>

#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/CList.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/framework/views/ViewPainting.h"

namespace defaultpkg {

namespace {

// The labels of the game's commands are loaded strings; those of the commands after them are built in.
constexpr int COMMAND_TO_PLATFORM_STRING = -42;

constexpr int SCROLLING_MENUS[] = {CViews::PAUSE, CViews::MAIN_MENU, CViews::RACE_FAILED_MENU,
                                   CViews::OPTIONS_MENU};

constexpr int LIST_TYPE_COUNT = 4;
constexpr int AREA_HEIGHT = 241;
constexpr int MAIN_MENU_AREA_HEIGHT = 205;

bool isListType(int listType) {
    return listType >= 0 && listType < LIST_TYPE_COUNT;
}

/// A run of rows, and the height that they leave over.
class RowWindow {
public:
    RowWindow(int listType, int first, int height)
        : _listType(listType), _first(first), _end(first), _spare(height) {}

    int first() const { return _first; }
    int count() const { return _end - _first; }
    int spare() const { return _spare; }

    bool takeRowBelow() { return takeRowBelowIf(heightOf(_end) <= _spare); }

    bool takeRowAbove() {
        if (_first == 0 || heightOf(_first - 1) > _spare) return false;
        _spare -= heightOf(--_first);
        return true;
    }

    /// Takes the rows down to that one, whether they fit or not.
    void reach(int row) {
        while (takeRowBelowIf(_end <= row)) continue;
    }

    void dropFirstRow() { _spare += heightOf(_first++); }

private:
    int heightOf(int row) const { return Lists::getListItemHeight(_listType, Lists::getListItemLabel(row)); }

    bool takeRowBelowIf(bool wanted) {
        if (!wanted || _end >= Lists::getListItemCount()) return false;
        _spare -= heightOf(_end++);
        return true;
    }

    int _listType;
    int _first;
    int _end;
    int _spare;
};

}  // namespace

void Lists::initStatics() {
    firstVisibleListItem = 0;
    visibleListItemCount = 0;
    keepSelectedVisible = false;
}

int Lists::getListItemCount() {
    switch (ViewHandler::_currentView) {
        case CViews::ABOUT_VIEW_TRANSITION: return game().getListItemCount_AboutPage();
        case CViews::HELP_MENU: return game().getListItemCount_HelpChapter();
        default: return Commands::_menuItemCount;
    }
}

Reference<String> Lists::getListItemLabel(int index) {
    if (index < 0 || index >= getListItemCount()) return nullptr;

    switch (ViewHandler::_currentView) {
        case CViews::ABOUT_VIEW_TRANSITION: return game().getListItemLabel_AboutPage(index);
        case CViews::HELP_MENU: return game().getListItemLabel_HelpChapter(index);
        default: return getCommandLabel(getMenuItem(index));
    }
}

int Lists::getMenuItem(int index) {
    return index >= 0 && index < Commands::_menuItemCount ? Commands::_menuItems[index] : CCommands::NONE;
}

Reference<String> Lists::getCommandLabel(int command) {
    if (command <= CCommands::LAST_WITH_STRING) return Strings::getString(CStrings::COMMAND_LABEL + command);

    const int index = command + COMMAND_TO_PLATFORM_STRING;
    return Fonts::_platformStrings.hasIndex(index) ? Fonts::_platformStrings[index] : nullptr;
}

bool Lists::_handleMenu() {
    const int view = ViewHandler::_currentView;
    if (Commands::_menuItemCount == 0 || std::ranges::count(SCROLLING_MENUS, view) == 0) return false;

    int& selected = ViewHandler::_selectedMenuItemIndices[view];
    const int moved = Keys::_scrollUpDown(selected, Commands::_menuItemCount, true);
    if (moved == selected) return false;

    selected = moved;
    ViewPainting::requestRepaint(false);
    return true;
}

bool Lists::isMultiLineElement(int listType, const Reference<String>& label) {
    constexpr int font = CFonts::MENU_MEASURE;
    const int width = isListType(listType) ? SCREEN_WIDTH : 0;
    return TextMetrics::getTextHeight(width, SCREEN_HEIGHT, label, font, font) >
           TextMetrics::getFontHeight(font);
}

int Lists::getListItemHeight(int listType, const Reference<String>&) {
    return listType == CList::LIST_TYPE_SMALL_MENU ? 0 : LIST_ROW_HEIGHT;
}

int Lists::getListAreaHeight(int listType) {
    if (!isListType(listType)) return 0;

    const bool isMainMenu =
        listType == CList::LIST_TYPE_MAIN_MENU && ViewHandler::_currentView == CViews::MAIN_MENU;
    return isMainMenu ? MAIN_MENU_AREA_HEIGHT : AREA_HEIGHT;
}

int Lists::formatList(int listType) {
    const int lastRow = std::max(0, getListItemCount() - 1);
    const int selected = std::clamp(ViewHandler::getSelectedIndex(), 0, lastRow);
    const int first = std::clamp(firstVisibleListItem, 0, keepSelectedVisible ? selected : lastRow);

    // The height of one row is kept free for the arrows.
    RowWindow window(listType, first, getListAreaHeight(listType) - getListItemHeight(listType, nullptr));
    if (keepSelectedVisible) window.reach(selected);
    while (window.takeRowBelow()) continue;
    while (window.spare() < 0 && window.count() > 0) window.dropFirstRow();

    while (window.spare() > 0) {
        const bool grewUp = window.takeRowAbove();
        if (!window.takeRowBelow() && !grewUp) break;
    }

    firstVisibleListItem = window.first();
    visibleListItemCount = window.count();
    return window.spare();
}

}  // namespace defaultpkg
