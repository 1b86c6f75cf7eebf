// The fixed layout of the world map: where each tile lies, and which track it stands for.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class MapTiles {
public:
    static constexpr int MAP_TILE_COUNT = 24;
    static constexpr int SHOP_TILE = 3;

    /// Stands in for a track id on the shop's tile, and for a tile after a reset. It never indexes anything.
    static constexpr int SHOP_TRACK_ID = 127;

    static inline ArrayReference<char> MAP_TILES_X;  ///< column
    static inline ArrayReference<char> MAP_TILES_Y;  ///< row, counting up the screen
    static inline ArrayReference<char> MAP_TILES_TRACK_IDS;

    static void initWorldmapConstants();

    /// `SHOP_TRACK_ID` for the shop's tile, and for `SHOP_TRACK_ID` itself.
    static int trackOfTile(int tile);
    static bool isShopTile(int tile) { return trackOfTile(tile) == SHOP_TRACK_ID; }

    static bool isTrackUnlocked(int trackId);

    /// Only the shop and the tiles of unlocked tracks can be chosen.
    static bool isTileAvailable(int tile) { return isShopTile(tile) || isTrackUnlocked(trackOfTile(tile)); }

    /// A tile's centre, in pixels from the map's origin.
    static int tileX(int tile) { return 98 * MAP_TILES_X[tile]; }
    static int tileY(int tile) { return -44 * MAP_TILES_Y[tile]; }

protected:
    static void initStatics() { initWorldmapConstants(); }
    static void releaseStatics();
};

}  // namespace defaultpkg
