// The level that is being raced: its map, its checkpoints and the things that stand on it.
#pragma once

#include <cstdint>

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

/// A packed cell has its column in bits 8 to 15 and its row in bits 0 to 7.
class Level {
public:
    static inline int s_colCount = 0;  ///< a power of two
    static inline int s_rowCount = 0;
    static inline int s_colShift = 0;
    static inline ArrayReference<char> s_tiles;  ///< row after row

    static inline ArrayReference<std::int16_t> s_checkPoints;  ///< two packed cells each, in driving order
    static inline int s_numCheckpointVertices = 0;
    static inline ArrayReference<std::int16_t> s_startPoints;  ///< a packed cell for each car

    /// Packed cells, above which the race keeps each item's state.
    static inline ArrayReference<int> s_crates;
    static inline ArrayReference<int> s_barrels;
    static inline int s_numCrates = 0;
    static inline int s_numBarrels = 0;

    /// Drops the level.
    static void preloadLevel();

    /// The ground of the nearest cell on the map, from 0 to 5.
    static int getMaterial(int column, int row);

    /// These read on in the level's record, and stop the program at its end.
    static int readByte();
    static ArrayReference<std::int16_t> readShorts(int count);

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
