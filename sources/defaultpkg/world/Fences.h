// Lines the walls of a level with fence posts, which join its decorations.
#pragma once

#include "defaultpkg/model/Vector.h"

namespace defaultpkg {

class Fences {
public:
    /// Makes `Level::s_decorations`, with the posts at its start. Answers how many slots those have taken,
    /// which counts the ones that were dropped.
    static int generateCollisionItems();

    // The ends of a wall are packed cells.
    static int countItemsInFence(int from, int to);

    /// Answers how many posts it has written from `start` on.
    static int generateSingleFence(int from, int to, int start);

    /// Writes the decoration with this index, in a cell given in 16.16 columns and rows, unless it is off the
    /// map or an earlier one is within the clearance.
    static bool tryPlaceDecoration(int index, int kind, Vector cell, int clearance);
};

}  // namespace defaultpkg
