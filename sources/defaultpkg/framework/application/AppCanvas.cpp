#include "defaultpkg/framework/application/AppCanvas.h"

#include "defaultpkg/framework/application/Lifecycle.h"
#include "defaultpkg/framework/application/Tickers.h"
#include "defaultpkg/framework/drawing/CanvasOverlays.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/model/Clock.h"

namespace defaultpkg {

void AppCanvas::_repaintGraphics() {
    if (!Lifecycle::isApplicationSuspended()) Pointers::updatePointers();
    CanvasOverlays::_paintAppCanvas(getGraphics(), getWidth(), getHeight());
    flushGraphics();
}

void AppCanvas::_forceRepaintAfterOrientationSwitchIfNecessary(bool force) {
    constexpr int REPAINTS_AFTER_MS = 1800;
    constexpr int SETTLED_MS = 2200;

    if (!_sizeChangeTime) return;
    const std::int64_t elapsed = Clock::getCurrentTime() - *_sizeChangeTime;

    if (elapsed >= SETTLED_MS) {
        _sizeChangeTime.reset();
        if (!std::exchange(_renewTimer, false)) return;
        _timer->cancel();
        _timer = makeReference<java::util::Timer>();
        _repaintTask = makeReference<RepaintTicker>();
    } else if (elapsed > REPAINTS_AFTER_MS) {
        if (force) _repaintGraphics();
        ViewPainting::requestRepaint(true);
    }
}

void AppCanvas::keyPressed(int keyCode) {
    // Behind the curtain the fire key is the primary soft key, which resumes the game; other keys are
    // swallowed on their way.
    if (Lifecycle::isApplicationSuspended() && getGameAction(keyCode) == FIRE) {
        game()._handleSoftKey(Commands::PRIMARY_SOFT_KEY);
        return;
    }
    Keys::_keyPressed(keyCode);
}

void AppCanvas::keyReleased(int keyCode) {
    Keys::_keyReleased(keyCode);
}

void AppCanvas::pointerPressed(int x, int y, int pointerId) {
    // A touch anywhere on the curtain is the primary soft key. The touch goes no further: the pointers never
    // hear of its press, so they drop the rest of it too.
    if (Lifecycle::isApplicationSuspended()) {
        game()._handleSoftKey(Commands::PRIMARY_SOFT_KEY);
        return;
    }
    Pointers::_setPointer(x, y, Pointers::POINTER_PRESSED, pointerId);
}

void AppCanvas::pointerDragged(int x, int y, int pointerId) {
    Pointers::_setPointer(x, y, Pointers::POINTER_DRAGGED, pointerId);
}

void AppCanvas::pointerReleased(int x, int y, int pointerId) {
    Pointers::_setPointer(x, y, Pointers::POINTER_RELEASED, pointerId);
}

void AppCanvas::showNotify() {
    // A show starts and resumes nothing. The first comes while the game starts, which runs at once; after a
    // pause the game stays suspended behind the curtain that its last frame painted, until a press resumes
    // it, so that nothing moves before the player has looked. All that a show changes is the record of it.
    Lifecycle::firstShowNotify = false;
}

void AppCanvas::hideNotify() {
    ++Lifecycle::_hideNotifyCount;
}

void AppCanvas::sizeChanged(int /*width*/, int /*height*/) {
    _sizeChangeTime = Clock::getCurrentTime();
    _renewTimer = Lifecycle::isApplicationSuspended();
}

}  // namespace defaultpkg
