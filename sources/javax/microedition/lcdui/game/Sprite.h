// The eight ways to turn and mirror a region of an image.
#pragma once

namespace javax::microedition::lcdui::game {

/// Turns are clockwise and follow the mirroring, which swaps left and right.
struct Sprite {
    static constexpr int TRANS_NONE = 0;
    static constexpr int TRANS_MIRROR_ROT180 = 1;
    static constexpr int TRANS_MIRROR = 2;
    static constexpr int TRANS_ROT180 = 3;
    static constexpr int TRANS_MIRROR_ROT270 = 4;
    static constexpr int TRANS_ROT90 = 5;
    static constexpr int TRANS_ROT270 = 6;
    static constexpr int TRANS_MIRROR_ROT90 = 7;

    // Each transform is a set of these steps: first the source is flipped, then its axes are swapped.
    static constexpr int FLIPS_Y = 1;
    static constexpr int FLIPS_X = 2;
    static constexpr int SWAPS_AXES = 4;
};

}  // namespace javax::microedition::lcdui::game
