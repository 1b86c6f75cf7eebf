#include "defaultpkg/screens/menus/MenuWidgets.h"

#include <algorithm>

#include "defaultpkg/constants/CDirections.h"
#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/framework/application/Lifecycle.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/screens/menus/MenuContent.h"
#include "defaultpkg/screens/menus/TextBoxViews.h"

namespace defaultpkg {

namespace {

constexpr PackedRect LEFT_SOFT_KEY = packRect(4, 277, 75, 41);
constexpr PackedRect RIGHT_SOFT_KEY = packRect(401, 277, 75, 41);
constexpr int PRESSED_BUTTON_FRAME = 2;

struct Arrow {
    int direction;
    int outfit;
    int alternateOutfit;
    int buttonFrame;
};

constexpr Arrow ARROWS[] = {
    {CDirections::UP, COutfits::ARROW_UP, COutfits::ARROW_ALT + 2, 0},
    {CDirections::DOWN, COutfits::ARROW_DOWN, COutfits::ARROW_ALT + 3, 1},
    {CDirections::LEFT, COutfits::ARROW_LEFT, COutfits::ARROW_ALT, 2},
    {CDirections::RIGHT, COutfits::ARROW_RIGHT, COutfits::ARROW_ALT + 1, 3},
};

/// Null for anything but the four directions.
const Arrow* arrowFor(int direction) {
    const Arrow* arrow = std::ranges::find(ARROWS, direction, &Arrow::direction);
    return arrow != std::end(ARROWS) ? arrow : nullptr;
}

MenuWidgets::Touch resolveTouch(PackedRect element, PackedRect locker, bool actOnDown, bool actOnRelease) {
    const int actions = Pointers::resolvePointerActions(element, locker, actOnDown, actOnRelease);
    return {(actions & Pointers::POINTER_OVER) != 0, (actions & Pointers::POINTER_ACTS) != 0};
}

int loadingFigure() {
    if (Career::ownsShopItem(CItem::LOADING_FIGURE_3)) return COutfits::LOADING_FIGURE + 2;
    if (Career::ownsShopItem(CItem::LOADING_FIGURE_2)) return COutfits::LOADING_FIGURE + 1;
    return COutfits::LOADING_FIGURE;
}

}  // namespace

MenuWidgets::Touch MenuWidgets::touchButton(PackedRect element, PackedRect locker) {
    return resolveTouch(element, locker, false, true);
}

MenuWidgets::Touch MenuWidgets::touchRepeatingButton(PackedRect element, bool actOnRelease) {
    return resolveTouch(element, element, true, actOnRelease);
}

void MenuWidgets::drawCenteredOutfit(int outfit, int frame) {
    Outfits::drawOutfit(outfit, Drawing::cw / 2, Drawing::ch / 2, frame);
}

void MenuWidgets::drawTitleBar(const Reference<String>& title) {
    TextDrawing::drawItemName(CFonts::MENU, title, ANCHOR_CENTER);
}

void MenuWidgets::drawArrow(int direction, bool pressed, bool alternate) {
    const Arrow* arrow = arrowFor(direction);
    if (!arrow) return;

    if (TextBoxViews::isSpeechBubbleTextBox)
        drawCenteredOutfit(COutfits::BOARD_ARROW, direction == CDirections::UP ? 0 : 1);
    else
        drawCenteredOutfit(alternate ? arrow->alternateOutfit : arrow->outfit, pressed ? 1 : 0);
}

/// Quirk: it looks the same while it is pressed.
void MenuWidgets::drawArrowButton(bool /*pressed*/, int direction) {
    const Arrow* arrow = arrowFor(direction);
    drawCenteredOutfit(COutfits::ARROW_BUTTON, arrow ? arrow->buttonFrame : 0);
}

bool MenuWidgets::paintSoftKeyButtons() {
    bool acted = false;
    if (const Reference<String> label = MenuContent::getPrimarySoftKeyLabel())
        acted |= paintButton(LEFT_SOFT_KEY, MenuContent::getPrimarySoftKeyCommand(), label);
    if (const Reference<String> label = MenuContent::getSecondarySoftKeyLabel())
        acted |= paintButton(RIGHT_SOFT_KEY, MenuContent::getSecondarySoftKeyCommand(), label);
    return acted;
}

bool MenuWidgets::paintButton(PackedRect rectangle, int command, const Reference<String>& label) {
    const ScopedElement element(rectangle);
    const Touch touch = touchButton(rectangle);

    Outfits::drawOutfit(COutfits::SOFT_KEY, 0, 0, touch.pressed ? PRESSED_BUTTON_FRAME : 0);
    TextDrawing::drawItemName(CFonts::MEDIUM, label, ANCHOR_CENTER);

    if (touch.acts && !Lifecycle::isApplicationSuspended()) ViewHandler::trigger(command);
    return touch.acts;
}

void MenuWidgets::paintLoadingBar(const Reference<String>& label, int /*progress*/, int /*total*/) {
    constexpr int centerX = SCREEN_WIDTH / 2;

    // Which figure it is depends on the career.
    if (Career::gameFileLoaded && Outfits::getOutfitImage(loadingFigure(), 0)) {
        const int bob = FixedPoint::sin(Timing::getGlobalTime() / 3 + 300, 12);
        Outfits::drawOutfit(COutfits::LOADING_BASE, centerX, 160);
        Outfits::drawOutfit(loadingFigure(), centerX, 110 + bob);
    }
    TextDrawing::drawString(CFonts::WAVY, label, centerX, 200, ANCHOR_CENTER);
}

}  // namespace defaultpkg
