// The load masks. A resource is resident while the mask of its group shares a bit with that of the last load.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CResourceGroups : ClassState<CResourceGroups> {
    static constexpr int LOAD_BOOT = 0x1;
    static constexpr int LOAD_SPLASH = 0x2;
    static constexpr int LOAD_OUTRO = 0x4;
    static constexpr int LOAD_MENU = 0x20098;
    static constexpr int LOAD_RACE = 0xA8;
    static constexpr int LOAD_MAP = 0x208;
    static constexpr int LOAD_SHOP = 0x408;
    static constexpr int LOAD_VEHICLES = 0x80008;
    static constexpr int LOAD_FINALE = 0x200008;

    // A race adds this bit, shifted left by the number of its theme's art.
    static constexpr int LOAD_FIRST_THEME = 0x800;
};

}  // namespace defaultpkg
