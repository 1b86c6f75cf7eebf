#include "defaultpkg/framework/input/Pointers.h"

#include <algorithm>

#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {
namespace {

constexpr PackedRect LEFT_SOFT_KEY = packRect(4, 277, 75, 41);
constexpr PackedRect RIGHT_SOFT_KEY = packRect(401, 277, 75, 41);

std::span<Pointers::Pointer> tracked() {
    return std::span(Pointers::_pointerData).first(Pointers::_pointerCount);
}

}  // namespace

void Pointers::_setPointer(int x, int y, int state, int pointerId) {
    _pointerEvents.push_back({pointerId, state, x, y});
}

void Pointers::updatePointers() {
    agePointers();

    // Once one event of a touch has to wait, so have all that follow it.
    std::vector<Event> waiting;
    for (const Event& event : _pointerEvents) {
        if (std::ranges::count(waiting, event.id, &Event::id) > 0 || !applyEvent(event))
            waiting.push_back(event);
    }
    _pointerEvents = std::move(waiting);

    _tx = _ty = 0;
    if (_pointerCount > 0) {
        px = _pointerData[0].x;
        py = _pointerData[0].y;
    }
}

void Pointers::agePointers() {
    if (_pointerCount == 0 || isPointerReleased()) unlockPointer();

    const auto all = tracked();
    const auto isReleased = [](const Pointer& pointer) { return pointer.state == POINTER_RELEASED; };
    _pointerCount = static_cast<int>(std::remove_if(all.begin(), all.end(), isReleased) - all.begin());
    for (Pointer& pointer : tracked()) pointer.state = POINTER_DRAGGED;
}

bool Pointers::applyEvent(const Event& event) {
    const auto pointer = std::ranges::find(tracked(), event.id, &Pointer::id);
    if (pointer == tracked().end()) {
        if (event.state == POINTER_PRESSED && _pointerCount < MAX_POINTERS) {
            _pointerData[_pointerCount++] = {event.id, POINTER_PRESSED, event.x, event.y, event.x, event.y};
        }
        return true;
    }
    if (pointer->state != POINTER_DRAGGED) return false;  // it has had its change for this frame

    pointer->x = event.x;
    pointer->y = event.y;
    if (event.state == POINTER_RELEASED) pointer->state = POINTER_RELEASED;
    return true;
}

void Pointers::resetPointers() {
    _pointerCount = 0;
    _pointerEvents.clear();
    unlockPointer();
}

bool Pointers::isAnyPointerIn(int states) {
    return std::ranges::any_of(tracked(),
                               [states](const Pointer& pointer) { return pointer.state & states; });
}

bool Pointers::isPointerInsideSoftkey(bool left) {
    return containsPoint(left ? LEFT_SOFT_KEY : RIGHT_SOFT_KEY, px, py);
}

int Pointers::resolvePointerActions(std::int64_t element, std::int64_t locker, bool actOnDown,
                                    bool actOnRelease, int margin) {
    const bool inside =
        px >= -margin && px <= Drawing::cw + margin && py >= -margin && py <= Drawing::ch + margin;
    if (_pointerCount == 0 || !inside) return 0;

    if (isPointerPressed()) {
        _pointerLocked = true;
        _pointerLockElement = element;
        _pointerLocker = locker;
    }
    if (!_pointerLocked || _pointerLockElement != element || _pointerLocker != locker) return 0;

    if (isPointerReleased()) {
        unlockPointer();
        return actOnRelease && !actOnDown ? POINTER_ACTS : 0;
    }

    const int now = Timing::getGlobalTime();
    if (!actOnDown || !(isPointerPressed() || now - _pointerActTime >= REPEAT_INTERVAL_MS))
        return POINTER_OVER;
    _pointerActTime = now;
    return POINTER_OVER | POINTER_ACTS;
}

void Pointers::initStatics() {
    resetPointers();
    _pointerData = {};
    px = py = _tx = _ty = _pointerActTime = 0;
    _pointerLockElement = _pointerLocker = 0;
}

}  // namespace defaultpkg
