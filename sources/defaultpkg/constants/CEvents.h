// The triggers that are no commands.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CEvents : ClassState<CEvents> {
    static constexpr int NONE = -1;
    static constexpr int TRIGGER_TIMEOUT = 56;
    static constexpr int TRIGGER_KEY = 57;
    static constexpr int TRIGGER_PAGE_TURNED = 58;
    static constexpr int TRIGGER_PLATFORM_READY = 59;
    static constexpr int TRIGGER_MAP_TUTORIAL = 60;
    static constexpr int TRIGGER_CONGRATULATIONS = 61;
    static constexpr int TRIGGER_TAPPED = 62;  ///< on the current tile, vehicle, shop item or message box
    static constexpr int TRIGGER_LEAVE_RESULT = 64;
    static constexpr int TRIGGER_TUTORIAL_MESSAGE = 65;
    static constexpr int TRIGGER_PAUSE_BUTTON = 66;
    static constexpr int TRIGGER_SKIP_INTRO = 67;
    static constexpr int TRIGGER_VOLUME_CHANGED = 68;
    static constexpr int TRIGGER_SAVE_FAILED = 70;  ///< a load has ended, and a save in it failed
    static constexpr int TRIGGER_LOADED = 71;
};

}  // namespace defaultpkg
