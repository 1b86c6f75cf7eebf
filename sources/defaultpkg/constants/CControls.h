// The swipes that the first pointer can make.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CControls : ClassState<CControls> {
    static constexpr int GESTURE_NONE = 0;
    static constexpr int GESTURE_LEFT = 1;
    static constexpr int GESTURE_RIGHT = 2;
    static constexpr int GESTURE_UP = 3;
    static constexpr int GESTURE_DOWN = 4;
};

}  // namespace defaultpkg
