// The kinds of 2D effect.
#pragma once

namespace defaultpkg {

struct CEffectKinds {
    static constexpr int NONE = 0;
    static constexpr int SMOKE_TRAIL = 1;
    static constexpr int UNPAINTED = 2;
    static constexpr int SMALL_EXPLOSION = 3;
    static constexpr int LARGE_EXPLOSION = 4;
    static constexpr int SPARKLE = 5;
    static constexpr int WHEEL_DUST = 6;
    static constexpr int NITRO_FLAME = 7;
    static constexpr int ITEM_PICKUP = 8;
    static constexpr int BUBBLE_STREAM = 9;
    static constexpr int LIMPET = 10;
    static constexpr int SONAR_RING = 11;
    static constexpr int MUZZLE_FLAME = 12;
    static constexpr int COUNT = 13;
};

}  // namespace defaultpkg
