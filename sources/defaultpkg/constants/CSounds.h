// The game's sounds. A name that stands for a run of ids says what to add to it.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CSounds : ClassState<CSounds> {
    // Effects.
    static constexpr int FIRE = 0;  ///< + weapon - 1
    static constexpr int NITRO = 7;
    static constexpr int LIMPET = 8;
    static constexpr int PICK_UP = 14;
    static constexpr int RELOADED = 15;
    static constexpr int LAP = 16;
    static constexpr int SHOP_SELECT = 18;
    static constexpr int CAROUSEL_STEP = 19;
    static constexpr int PURCHASE = 20;
    static constexpr int MAP_JUMP = 21;
    static constexpr int MAP_SELECT = 22;      ///< + 0 to 2
    static constexpr int VEHICLE_CHOSEN = 25;  ///< + vehicle

    // Music.
    static constexpr int MUSIC_MENU = 29;
    static constexpr int MUSIC_MAP = 30;
    static constexpr int MUSIC_RACE = 31;  ///< + theme
    static constexpr int MUSIC_MEDAL = 35;
    static constexpr int MUSIC_NO_MEDAL = 36;
    static constexpr int MUSIC_SHOP = 37;

    static constexpr int COUNT = 41;
};

}  // namespace defaultpkg
