// Swipes of the first pointer.
#pragma once

#include "defaultpkg/constants/CControls.h"

namespace defaultpkg {

class Gestures {
public:
    /// One of `CControls`. Whoever acts on it resets it.
    static inline int s_currentPointerGesture = CControls::GESTURE_NONE;

    /// Where the next swipe is measured from.
    static inline int s_lastPointerPress_x = 0;
    static inline int s_lastPointerPress_y = 0;
    static inline bool s_pointerDown = false;

    /// Reports a swipe while the finger is still moving; a long drag makes several.
    static void updatePointerGestures();

    static void resetPointerGestures();

protected:
    static void initStatics() { resetPointerGestures(); }
    static void releaseStatics() {}
};

}  // namespace defaultpkg
