// Tracks, themes, race modes and medals.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CLevelSettings : ClassState<CLevelSettings> {
    static constexpr int TRACK_COUNT = 23;
    static constexpr int THEME_COUNT = 5;
    static constexpr int THEME_ART_COUNT = 4;  ///< the last theme borrows the art of the first
    static constexpr int LAP_COUNT = 3;

    static constexpr int MODE_SINGLE = 0;
    static constexpr int MODE_TEAM = 1;
    static constexpr int MODE_TIME_ATTACK = 2;

    static constexpr int MEDAL_NONE = 0;
    static constexpr int MEDAL_BRONZE = 1;
    static constexpr int MEDAL_SILVER = 2;
    static constexpr int MEDAL_GOLD = 3;

    /// Which set of art and music a theme uses.
    static constexpr int artOfTheme(int theme) {
        if (theme < 0 || theme == THEME_ART_COUNT) return 0;
        return theme < THEME_ART_COUNT ? theme : THEME_ART_COUNT - 1;
    }
};

}  // namespace defaultpkg
