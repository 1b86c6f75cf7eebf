// Colours, as 0xRRGGBB.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

struct CColors : ClassState<CColors> {
    static constexpr int TAGTEAM_HEALTHBAR_COLOR_1 = 0x77FFCC;
    static constexpr int TAGTEAM_HEALTHBAR_COLOR_2 = 0x338866;
    static constexpr int BASIC_HEALTHBAR_COLOR_1 = 0xFF77CC;
    static constexpr int BASIC_HEALTHBAR_COLOR_2 = 0x883366;

    /// The faces and the edges of the confetti.
    static inline ArrayReference<int> RACE_END_PAPER_COLORS_LIGHT;
    static inline ArrayReference<int> RACE_END_PAPER_COLORS_DARK;

    static void initStatics() {
        RACE_END_PAPER_COLORS_LIGHT =
            arrayOf({0xFF3289, 0x32FF32, 0x3748EE, 0xE89333, 0xFF93FF, 0x32ADFF, 0x4987AF, 0x89CE89});
        RACE_END_PAPER_COLORS_DARK =
            arrayOf({0xBB2166, 0x21AA21, 0x262777, 0xA76222, 0xCC72CC, 0xA24388, 0x3662CD, 0x52A266});
    }

    static void releaseStatics() {
        RACE_END_PAPER_COLORS_LIGHT = nullptr;
        RACE_END_PAPER_COLORS_DARK = nullptr;
    }
};

}  // namespace defaultpkg
