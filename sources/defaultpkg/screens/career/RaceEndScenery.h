// The layers that the race-end scene is made of. All stand on a slope that falls one pixel in two to the
// right.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class RaceEndScenery {
public:
    /// What a row of props or spectators is made of.
    struct RowStyle {
        int front;    ///< outfit
        int back;     ///< outfit drawn first, or -1
        int frames;   ///< variants in the outfits
        int extra;    ///< blanks among the variants that a column draws from
        int spacing;  ///< pixels between columns
        int count;    ///< variants in use; the others leave a gap
    };

    /// A crowd figure jumps in six steps; each pair of size classes has its own six entries here.
    static constexpr int LEVEL_END_ANIMATION_Y_POS[24] = {0, 10, 44, 50, 30, 10, 0, 25, 84, 100, 50};
    static constexpr int LEVEL_END_ANIMATION_FRAME[24] = {0, 2, 2, 2, 1, 1, 0, 2, 2, 2, 2, 1,
                                                          0, 1, 2, 1, 0, 1, 0, 1, 2, 1, 0, 1};
    static constexpr int LEVEL_END_ANIMATION_SHADOWS[8] = {0, 0, 2, 2, 1, 1, 1, 1};

    static void paintLevelEndGround(const Reference<Graphics>& g, int outfit, int horizon, int scroll);
    static void paintLevelEndProp(const Reference<Graphics>& g, const RowStyle& style, int baseY, int scroll,
                                  int seed);
    static void paintLevelEndAnimatedCrowd(const Reference<Graphics>& g, const RowStyle& style, int baseY,
                                           int scroll, int seed);

    /// Twelve bubbles that drift from the middle of the screen up the slope.
    static void paintRaceEndBubbles(const Reference<Graphics>& g, int base, int time, int shift);

    /// Confetti.
    static void paintRaceEndPapers(const Reference<Graphics>& g, int count, int margin);
};

}  // namespace defaultpkg
