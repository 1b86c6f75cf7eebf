#include "defaultpkg/framework/drawing/CanvasOverlays.h"

#include <climits>

#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/Config.h"
#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/application/Lifecycle.h"
#include "defaultpkg/framework/drawing/DecoratedBox.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/text/TextChecks.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {

namespace {

constexpr int BLACK = 0x000000;
constexpr int WHITE = 0xFFFFFF;

/// A press or a release in the corner, so many milliseconds after the step before it.
struct GestureStep {
    bool isPress;
    int earliest;
    int latest;
};

constexpr GestureStep GESTURE[] = {
    {true, INT_MIN, INT_MAX},
    {false, 3000, INT_MAX},
    {true, INT_MIN, 1000},
    {false, INT_MIN, 1000},
};
constexpr int KEYPAD_OPEN = std::ssize(GESTURE);
constexpr int CORNER_WIDTH = 60;
constexpr int CORNER_HEIGHT = 40;

constexpr PackedRect KEYPAD = packRect(60, 40, 360, 240);
constexpr int KEYPAD_COLUMNS = 3;
constexpr std::u16string_view CLOSE_KEY = u"ok";
constexpr std::u16string_view KEY_LABELS[] = {
    u"1", u"2",      u"3",  //
    u"4", u"5",      u"6",  //
    u"7", u"8",      u"9",  //
    u"*", u"0",      u"#",  //
    u"",  CLOSE_KEY, u"",
};

/// The curtain of a suspended game: the frame under a veil of ink, and on a panel its title and a button that
/// says how to go on, although a press anywhere does.
constexpr int INK = 0x14284B;
constexpr int PANEL = 0x245059;
constexpr int CURTAIN_VEIL = static_cast<int>(0xB0000000 | INK);
constexpr PackedRect CURTAIN_BORDER = packRect(120, 92, 240, 136);
constexpr PackedRect CURTAIN_PANEL = packRect(122, 94, 236, 132);
constexpr PackedRect CURTAIN_TITLE = packRect(120, 104, 240, 40);
constexpr PackedRect CURTAIN_BUTTON = packRect(160, 160, 160, 44);

constexpr PackedRect keyRectangle(int index) {
    constexpr int width = itemD3(KEYPAD);
    constexpr int height = itemD4(KEYPAD);
    const int x = index % KEYPAD_COLUMNS * (5 * width / 16) + width / 16;
    const int y = index / KEYPAD_COLUMNS * (7 * height / 36) + height / 36;
    return packRect(itemD1(KEYPAD) + x, itemD2(KEYPAD) + y, width / 4, height / 6);
}

}  // namespace

void CanvasOverlays::initStatics() {
    resetKeypad();
}

void CanvasOverlays::resetKeypad() {
    _pointerCheatState = 0;
    _pointerCheatTime = 0;
}

void CanvasOverlays::_paintAppCanvas(const Reference<Graphics>& g, int width, int height) {
    const bool wasSuspended = Lifecycle::isApplicationSuspended();
    game()._paintFrame(g, width, height);
    if (!wasSuspended && Lifecycle::isApplicationSuspended()) {
        ViewPainting::prePaint(g);
        ViewPainting::postPaint();
    }
    if (Lifecycle::isApplicationSuspended()) _paintPauseCurtain(g);

    TextChecks::_paintFontCheckResults(g, width, height);
    TextChecks::_paintStringCheckResults(g, width, height);
    _paintPointerDebugEntryScreen(g);
    Drawing::graphics = nullptr;
}

void CanvasOverlays::_paintPauseCurtain(const Reference<Graphics>& g) {
    Drawing::resetElements(g);
    Drawing::setARGBColor(g, CURTAIN_VEIL);
    Drawing::fillRect(g, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    {
        const ScopedElement border(CURTAIN_BORDER);
        Drawing::useItem(INK);
        const ScopedElement panel(CURTAIN_PANEL);
        Drawing::useItem(PANEL);
    }
    {
        const ScopedElement title(CURTAIN_TITLE);
        TextDrawing::drawItemName(CFonts::PLATFORMSYSTEM_LIGHT, Config::PAUSE_LABEL, ANCHOR_CENTER);
    }
    const ScopedElement button(CURTAIN_BUTTON);
    DecoratedBox::_drawDecoratedBackground(false, true);
    TextDrawing::drawItemName(CFonts::PLATFORMSYSTEM_DARK, Config::RESUME_BUTTON_LABEL, ANCHOR_CENTER);
}

void CanvasOverlays::_paintPointerDebugEntryScreen(const Reference<Graphics>& g) {
    Drawing::graphics = g;
    if (_pointerCheatState < KEYPAD_OPEN) followKeypadGesture();
    if (_pointerCheatState == KEYPAD_OPEN) paintKeypad();
}

void CanvasOverlays::followKeypadGesture() {
    const GestureStep& step = GESTURE[_pointerCheatState];
    const int now = Timing::getGlobalTime();
    const int waited = now - _pointerCheatTime;

    const bool happened = step.isPress ? Pointers::isPointerPressed() : Pointers::isPointerReleased();
    const bool inCorner = Pointers::px < CORNER_WIDTH && Pointers::py < CORNER_HEIGHT;
    if (happened && inCorner && waited >= step.earliest && waited <= step.latest) {
        ++_pointerCheatState;
        _pointerCheatTime = now;
    } else if (Pointers::isPointerPressed()) {
        resetKeypad();
    }
}

void CanvasOverlays::paintKeypad() {
    const ScopedElement keypad(KEYPAD);
    Drawing::useItem(BLACK);

    for (int index = 0; index < std::ssize(KEY_LABELS); ++index) {
        if (KEY_LABELS[index].empty()) continue;
        const ScopedElement key(keyRectangle(index));
        paintKeypadKey(KEY_LABELS[index]);
    }
}

void CanvasOverlays::paintKeypadKey(std::u16string_view label) {
    if (!Pointers::isPointerPressed() || !Drawing::isInsideElement(Pointers::px, Pointers::py)) {
        Drawing::useItem(WHITE);
        TextDrawing::drawItemName(CFonts::PLATFORMSYSTEM_DARK, makeReference<String>(label), ANCHOR_CENTER);
        return;
    }

    Drawing::useItem(BLACK);
    if (label == CLOSE_KEY) {
        resetKeypad();
    } else {
        Keys::_keyPressed(label.front());
        Pointers::_pointerCount = 0;  // the view underneath must not see the rest of this touch
    }
    ViewPainting::requestRepaint(true);
}

}  // namespace defaultpkg
