// The fingers on the screen, as they stand during one frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace defaultpkg {

/// Touches are queued as they arrive, and each changes its state at most once a frame. So the view sees every
/// press and every release, however short the tap.
class Pointers {
public:
    static constexpr int MAX_POINTERS = 8;

    /// A pointer is pressed for one frame, dragged while it is held, and released for one frame.
    static constexpr int POINTER_PRESSED = 1;
    static constexpr int POINTER_DRAGGED = 2;
    static constexpr int POINTER_RELEASED = 4;

    /// The bits of what `resolvePointerActions` answers.
    static constexpr int POINTER_OVER = 1;
    static constexpr int POINTER_ACTS = 2;

    /// How often an element that acts on the press acts again while it is held.
    static constexpr int REPEAT_INTERVAL_MS = 500;

    /// In screen coordinates.
    struct Pointer {
        int id;
        int state;
        int x, y;
        int downX, downY;
    };

    /// The oldest first.
    static inline std::array<Pointer, MAX_POINTERS> _pointerData{};
    static inline int _pointerCount = 0;

    /// The first pointer, relative to the innermost drawing element.
    static inline int px = 0;
    static inline int py = 0;

    /// What the open drawing elements have taken off `px` and `py`.
    static inline int _tx = 0;
    static inline int _ty = 0;

    /// Queues a touch event.
    static void _setPointer(int x, int y, int state, int pointerId);

    /// Starts a frame.
    static void updatePointers();

    /// Forgets every touch; a finger that is still down counts again once it has been lifted.
    static void resetPointers();

    static int getPointerCount() { return _pointerCount; }
    static int getPointerDownX(int index) { return _pointerData.at(index).downX; }
    static int getPointerDownY(int index) { return _pointerData.at(index).downY; }

    // These two ask about the first pointer, the next two about any.
    static bool isPointerPressed() { return _pointerCount > 0 && _pointerData[0].state == POINTER_PRESSED; }
    static bool isPointerReleased() { return _pointerCount > 0 && _pointerData[0].state == POINTER_RELEASED; }
    static bool isAnyPointerPressed() { return isAnyPointerIn(POINTER_PRESSED); }
    static bool isPointerDown() { return isAnyPointerIn(POINTER_PRESSED | POINTER_DRAGGED); }

    static bool isPointerInsideSoftkey(bool left);

    /// Hit-tests the innermost element, widened by the margin. A press inside locks the pointer to the two
    /// identities; of overlapping elements the last one asked wins. The element acts when the pointer is
    /// released over it, or with `actOnDown` instead at the press and every `REPEAT_INTERVAL_MS` after it.
    static int resolvePointerActions(std::int64_t element, std::int64_t locker, bool actOnDown,
                                     bool actOnRelease, int margin = 0);

    static void unlockPointer() { _pointerLocked = false; }

protected:
    static void initStatics();
    static void releaseStatics() { _pointerEvents = {}; }

private:
    struct Event {
        int id;
        int state;
        int x, y;
    };

    static bool isAnyPointerIn(int states);
    static void agePointers();

    /// False when the event has to wait for a later frame.
    static bool applyEvent(const Event& event);

    static inline std::vector<Event> _pointerEvents;

    static inline bool _pointerLocked = false;
    static inline std::int64_t _pointerLockElement = 0;
    static inline std::int64_t _pointerLocker = 0;
    static inline int _pointerActTime = 0;  ///< when the locked element last acted, on the application clock
};

}  // namespace defaultpkg
