#include "defaultpkg/screens/menus/ListBox.h"

#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/constants/CControls.h"
#include "defaultpkg/constants/CDirections.h"
#include "defaultpkg/constants/CEvents.h"
#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/CList.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/audio/SoundOptions.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/input/Gestures.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Lists.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/screens/ViewTime.h"
#include "defaultpkg/screens/menus/MenuContent.h"
#include "defaultpkg/screens/menus/MenuWidgets.h"

namespace defaultpkg {

namespace {

constexpr int LIST_TOP = 58;
constexpr int LIST_HEIGHT = 242;

constexpr int PLATE_HEIGHT = 58;
constexpr int TOUCH_BOX_X = 139;
constexpr int TOUCH_BOX_WIDTH = 201;
constexpr int TOUCH_BOX_HEIGHT = 32;

// The selected row stands out: it is raised, set off to one side, and sways there. Pixels.
constexpr int SELECTED_RISE = 4;
constexpr int SELECTED_SHIFT = 16;
constexpr int SELECTED_SWAY = 4;

/// Rows overlap: each is higher than the step from one to the next.
struct RowShape {
    int height;
    int textTop;
    int textHeight;
};

constexpr RowShape ONE_LINE_ROW{67, 12, 43};
constexpr RowShape MULTI_LINE_ROW{75, 0, 95};

bool hasRowsAbove() {
    return Lists::firstVisibleListItem > 0;
}

bool hasRowsBelow() {
    return Lists::firstVisibleListItem + Lists::visibleListItemCount < Lists::getListItemCount();
}

/// Answers the height that is left over afterwards.
int scrollList(int listType, int rows) {
    Lists::firstVisibleListItem += rows;
    Lists::keepSelectedVisible = false;
    return Lists::formatList(listType);
}

/// Consumes a vertical swipe, and answers the rows that it scrolls by.
int takeSwipe() {
    Gestures::updatePointerGestures();
    const int gesture = Gestures::s_currentPointerGesture;
    if (gesture != CControls::GESTURE_UP && gesture != CControls::GESTURE_DOWN) return 0;

    Gestures::s_currentPointerGesture = CControls::GESTURE_NONE;
    if (gesture == CControls::GESTURE_DOWN) return hasRowsAbove() ? -1 : 0;
    return hasRowsBelow() ? 1 : 0;
}

/// True when the arrow acts.
bool paintScrollArrow(int y, int direction) {
    const PackedRect arrow = packRect(217, y, 52, 43);
    const ScopedElement element(itemD1(arrow), y, itemD3(arrow), itemD4(arrow));

    const MenuWidgets::Touch touch = MenuWidgets::touchRepeatingButton(arrow, true);
    MenuWidgets::drawArrowButton(touch.pressed, direction);
    return touch.acts;
}

int downArrowY(int listType, int top, int spare) {
    const int lastRowY = top + Lists::LIST_ROW_HEIGHT * (Lists::visibleListItemCount - 1);
    return lastRowY + (listType == CList::LIST_TYPE_MAIN_MENU ? 57 + (-spare >> 1) : 48);
}

void selectRow(int index) {
    ViewPainting::requestRepaint(false);
    if (index == ViewHandler::getSelectedIndex()) return;

    ViewHandler::setSelectedIndex(index);
    Commands::refreshCommands();
}

/// A press selects a row, and a release on it works the left soft key.
void touchRows(int listType, int top) {
    const PackedRect area = packRect(0, LIST_TOP, SCREEN_WIDTH, Lists::getListAreaHeight(listType));

    for (int row = 0; row < Lists::visibleListItemCount; ++row) {
        const int index = Lists::firstVisibleListItem + row;
        const bool isMultiLine = Lists::isMultiLineElement(listType, Lists::getListItemLabel(index));
        const int margin = ((isMultiLine ? MULTI_LINE_ROW : ONE_LINE_ROW).height - TOUCH_BOX_HEIGHT) / 2;
        const PackedRect box = packRect(TOUCH_BOX_X, top + row * Lists::LIST_ROW_HEIGHT + margin,
                                        TOUCH_BOX_WIDTH, TOUCH_BOX_HEIGHT);

        const ScopedElement element(box);
        const MenuWidgets::Touch touch = MenuWidgets::touchButton(area, box);
        if (touch.pressed || touch.acts) selectRow(index);
        if (touch.acts) ViewHandler::trigger(MenuContent::getPrimarySoftKeyCommand());
    }
}

/// The arrow sways with its row, but is known to the pointer by its place at rest.
void paintVolumeArrow(PackedRect arrow, int sway, int direction) {
    const ScopedElement element(arrow, sway, 0);
    if (MenuWidgets::touchRepeatingButton(arrow, false).acts)
        SoundOptions::adjustVolume(direction == CDirections::LEFT ? -1 : 1);
    MenuWidgets::drawArrowButton(false, direction);
}

int selectedRowShift(int index) {
    const int shift = SELECTED_SHIFT + FixedPoint::sin(viewElapsedTime() >> 2, SELECTED_SWAY);
    return index % 2 == 0 ? -shift : shift;
}

void paintPlate(int index, bool selected, int dx, int rise) {
    if (!Outfits::getOutfitImage(COutfits::ROW_PLATE, 0)) return;

    const ScopedElement element(0, Drawing::_translatedY, SCREEN_WIDTH, PLATE_HEIGHT);
    const int x = Drawing::cw / 2 + dx;
    const int y = Drawing::ch / 2 - rise;
    if (selected) Outfits::drawOutfit(COutfits::ROW_SELECTED, x, y, index & 1);
    Outfits::drawOutfit(COutfits::ROW_PLATE, x, y, index & 1);
}

/// A volume row adds its level to its label.
Reference<String> rowText(const Reference<String>& label, int status) {
    if (!MenuContent::isVolumeStatus(status)) return label;

    const Reference<String> level =
        Strings::getString(CStrings::VOLUME_LEVEL + MenuContent::levelOfStatus(status));
    return Markup::expandTags(Strings::getString(CStrings::VOLUME_ROW), {label, level});
}

void paintPageArrow(PackedRect arrow, int direction) {
    constexpr int SIDEWAYS_FRAME = 2;

    const ScopedElement element(arrow);
    const MenuWidgets::Touch touch = MenuWidgets::touchButton(arrow);
    if (touch.acts && ViewHandler::_currentView == CViews::ABOUT_VIEW) {
        ViewHandler::selectedAboutPage += direction == CDirections::LEFT ? -1 : 1;
        ViewHandler::trigger(CEvents::TRIGGER_PAGE_TURNED);
    }

    MenuWidgets::drawCenteredOutfit(COutfits::ARROW_BACK, SIDEWAYS_FRAME);
    MenuWidgets::drawArrow(direction, touch.pressed, false);
}

}  // namespace

void ListBox::initStatics() {
    prevListPaintState = -1;
    menuElement_xOffset = 0;
}

void ListBox::paintListBox(int listType, int offset) {
    followSelection();

    // The rows are centred in their area, and stay there for this paint even if they scroll.
    int spare = Lists::formatList(listType);
    const int top = LIST_TOP + offset + (spare >> 1);

    if (const int rows = takeSwipe()) spare = scrollList(listType, rows);
    if (hasRowsAbove() && paintScrollArrow(top - 36, CDirections::UP)) spare = scrollList(listType, -1);
    if (hasRowsBelow() && paintScrollArrow(downArrowY(listType, top, spare), CDirections::DOWN))
        scrollList(listType, 1);

    const ScopedElement list(0, top, SCREEN_WIDTH, LIST_HEIGHT);
    touchRows(listType, top);
    paintRows(listType);
}

/// Another view's list starts at its top, and a selection that has moved is brought into view.
void ListBox::followSelection() {
    if (std::exchange(prevListPaintState, ViewHandler::_currentView) != ViewHandler::_currentView)
        Lists::firstVisibleListItem = 0;

    const int selected = ViewHandler::getSelectedIndex();
    if (std::exchange(Commands::lastSelectedListIndex, selected) != selected)
        Lists::keepSelectedVisible = true;
}

void ListBox::paintRows(int listType) {
    int y = 0;
    for (int row = 0; row < Lists::visibleListItemCount; ++row) {
        const int index = Lists::firstVisibleListItem + row;
        paintListItem(listType, index, y);
        if (index == Commands::lastSelectedListIndex && listType == CList::LIST_TYPE_SCREEN)
            paintVolumeArrows(y);
        y += Lists::getListItemHeight(listType, Lists::getListItemLabel(index));
    }
}

void ListBox::paintVolumeArrows(int y) {
    const int top = Drawing::_translatedY + y + 5;
    const int sway = menuElement_xOffset >> 1;
    if (MenuContent::canAdjustVolumeLeft())
        paintVolumeArrow(packRect(58, top, 46, 52), sway, CDirections::LEFT);
    if (MenuContent::canAdjustVolumeRight())
        paintVolumeArrow(packRect(376, top, 47, 52), sway, CDirections::RIGHT);
}

void ListBox::paintListItem(int listType, int index, int y) {
    const bool selected = index == ViewHandler::getSelectedIndex();
    const int dx = selected ? selectedRowShift(index) : 0;
    const int rise = selected ? SELECTED_RISE : 0;
    menuElement_xOffset = dx;

    const Reference<String> label = Lists::getListItemLabel(index);
    const bool isMultiLine = Lists::isMultiLineElement(listType, label);
    const RowShape& shape = isMultiLine ? MULTI_LINE_ROW : ONE_LINE_ROW;

    const ScopedElement row(0, Drawing::_translatedY + y, SCREEN_WIDTH, shape.height);
    paintPlate(index, selected, dx, rise);

    const ScopedElement textArea(0, Drawing::_translatedY + shape.textTop, SCREEN_WIDTH, shape.textHeight);
    const int font = Lists::getMenuItem(index) == CCommands::SMALL_PRINT ? CFonts::MEDIUM : CFonts::MENU;
    const Reference<String> text = rowText(label, game().getMenuStatus(index));
    if (isMultiLine)
        TextDrawing::drawCenteredText(text, font, font);
    else
        TextDrawing::drawString(font, text, Drawing::cw / 2 + dx, Drawing::ch / 2 - rise, ANCHOR_CENTER);
}

void ListBox::paintSectionHeader(const Reference<String>& label, int index, int count) {
    {
        const ScopedElement heading(94, 59, 290, 42);
        TextDrawing::drawCenteredText(label, CFonts::MEDIUM, CFonts::MEDIUM);
    }
    if (index > 0) paintPageArrow(packRect(79, 68, 22, 23), CDirections::LEFT);
    if (index < count - 1) paintPageArrow(packRect(379, 68, 22, 23), CDirections::RIGHT);
}

}  // namespace defaultpkg
