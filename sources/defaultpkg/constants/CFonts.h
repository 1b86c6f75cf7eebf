// The game's fonts.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CFonts : ClassState<CFonts> {
    static constexpr int MEDIUM = 0;
    static constexpr int MENU_MEASURE = 1;
    static constexpr int SHOP_BOARD = 2;
    static constexpr int MEDIUMSHADOW = 3;
    static constexpr int MENU = 4;
    static constexpr int WAVY = 5;
    static constexpr int PLATFORM_DARK = 6;
    static constexpr int PLATFORM_LIGHT = 7;
    static constexpr int PLATFORMSYSTEM_DARK = 8;
    static constexpr int PLATFORMSYSTEM_LIGHT = 9;
    static constexpr int SMALL = 10;
    static constexpr int SPARE = 11;
    static constexpr int COUNT = 12;
};

}  // namespace defaultpkg
