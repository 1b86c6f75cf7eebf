#include "defaultpkg/framework/input/Gestures.h"

#include "defaultpkg/framework/input/Pointers.h"

namespace defaultpkg {
namespace {

constexpr int SWIPE_WIDTH = 32;
constexpr int SWIPE_HEIGHT = 24;

int gestureOf(int dx, int dy) {
    if (dx < -SWIPE_WIDTH) return CControls::GESTURE_LEFT;
    if (dx > SWIPE_WIDTH) return CControls::GESTURE_RIGHT;
    if (dy < -SWIPE_HEIGHT) return CControls::GESTURE_UP;
    if (dy > SWIPE_HEIGHT) return CControls::GESTURE_DOWN;
    return CControls::GESTURE_NONE;
}

}  // namespace

void Gestures::updatePointerGestures() {
    if (Pointers::getPointerCount() == 0) {
        s_pointerDown = false;
        return;
    }

    const Pointers::Pointer& pointer = Pointers::_pointerData[0];
    const bool begins = !s_pointerDown || Pointers::isPointerPressed();
    const int gesture = begins
                            ? CControls::GESTURE_NONE
                            : gestureOf(pointer.x - s_lastPointerPress_x, pointer.y - s_lastPointerPress_y);

    if (gesture != CControls::GESTURE_NONE) s_currentPointerGesture = gesture;
    if (gesture != CControls::GESTURE_NONE || begins) {
        s_lastPointerPress_x = pointer.x;
        s_lastPointerPress_y = pointer.y;
    }
    s_pointerDown = !Pointers::isPointerReleased();
}

void Gestures::resetPointerGestures() {
    s_currentPointerGesture = CControls::GESTURE_NONE;
    s_lastPointerPress_x = s_lastPointerPress_y = 0;
    s_pointerDown = false;
}

}  // namespace defaultpkg
