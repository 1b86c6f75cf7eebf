// The shop's items, and where the vehicle selection puts its icons.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CItem : ClassState<CItem> {
    static constexpr int FIRST_THEME = 0;
    static constexpr int FIRST_VEHICLE = 4;
    static constexpr int FIRST_UPGRADE = 7;  ///< two for each vehicle
    static constexpr int FIRST_EXTRA = 15;
    static constexpr int LOADING_FIGURE_2 = 15;
    static constexpr int MENU_PATTERN_2 = 17;
    static constexpr int NITRO_PERMIT = 19;
    static constexpr int EXTRA_HEALTH_BAR = 20;
    static constexpr int LOADING_FIGURE_3 = 22;
    static constexpr int START_NITRO = 23;
    static constexpr int MENU_PATTERN_3 = 24;
    static constexpr int FAST_RELOAD = 25;
    static constexpr int MAP_FIGURE_2 = 26;
    static constexpr int COUNT = 27;

    static constexpr int CHARACTER_ITEM_1_Y = 23;
    static constexpr int CHARACTER_ITEM_2_Y = 14;
    static constexpr int CHARACTER_ITEM_3_Y = 22;
};

}  // namespace defaultpkg
