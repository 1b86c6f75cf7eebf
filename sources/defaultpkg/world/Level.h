// The level that is being raced: its map, its checkpoints and the things that stand on it.
#pragma once

#include <cstdint>

#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/model/Vector.h"

namespace defaultpkg {

/// A packed cell has its column in bits 8 to 15 and its row in bits 0 to 7. A normalised position is packed
/// alike, but runs from 0 to 255 across the level whatever its size.
class Level : public virtual GameServices {
public:
    static constexpr const char* LEVELS_RESOURCE = "/levels";

    /// Reserved for levels that have a file each.
    static constexpr const char* LEVELS_RESOURCE_SINGLE = "/level-";

    static inline int s_currentLevelIndex = 0;

    static inline int s_colCount = 0;  ///< a power of two
    static inline int s_rowCount = 0;
    static inline int s_colShift = 0;
    static inline int s_levelWidthInWorldCoords = 0;  ///< 16.16
    static inline int s_levelHeightInWorldCoords = 0;
    static inline ArrayReference<char> s_tiles;  ///< row after row

    static inline ArrayReference<std::int16_t> s_checkPoints;  ///< two packed cells each, in driving order
    static inline int s_numCheckpointVertices = 0;
    static inline ArrayReference<std::int16_t> s_startPoints;  ///< a packed cell for each car

    /// Packed cells, above which the race keeps each item's state.
    static inline ArrayReference<int> s_crates;
    static inline ArrayReference<int> s_barrels;
    static inline int s_numCrates = 0;
    static inline int s_numBarrels = 0;

    /// A kind above a normalised position, the fences first. One that was dropped leaves a 0.
    static inline ArrayReference<int> s_decorations;
    static inline int s_numDecorations = 0;

    bool loadLevelStage() override { return loadLevel(); }

    /// Drops the level.
    static void preloadLevel();

    /// Runs the next stage; true after the last. A level that makes no sense ends the program.
    static bool loadLevel();

    /// The logarithm of a power of two up to 256; otherwise -1.
    static int getShift(int value);

    static int tileAt(int column, int row) { return s_tiles[column + (row << s_colShift)] & 0xFF; }

    /// The ground of the nearest cell on the map, from 0 to 5.
    static int getMaterial(int column, int row);

    /// Where a packed cell has its centre, or where a normalised position lies.
    static Vector positionOf(int packed, bool normalised);

    /// Which of the four sets of scenery the current track uses.
    static int themeArt();

    /// These read on in the level's record, and stop the program at its end.
    static int readByte();
    static ArrayReference<std::int16_t> readShorts(int count);

    [[noreturn]] static void stopOnBroken(const Reference<String>& resource, const char* fault);
    [[noreturn]] static void stopOnBrokenLevel(const char* fault);

protected:
    static void initStatics();
    static void releaseStatics() { preloadLevel(); }

private:
    static bool runStage(int stage);
    static void loadMap();
    static void loadCheckpoints();
    static void loadStartPoints();
    static void loadThings();
    static int readUnsignedShort();
    static int readThing();

    static inline int s_fileOffset = 0;
    static inline int s_recordLength = 0;

    /// Reserved: nothing changes a tile during a race.
    static inline ArrayReference<char> s_originalTiles;
};

}  // namespace defaultpkg
