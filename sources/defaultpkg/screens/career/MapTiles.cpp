#include "defaultpkg/screens/career/MapTiles.h"

#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/model/Career.h"

namespace defaultpkg {
namespace {

struct Tile {
    char column, row, track;
};

constexpr char SHOP = MapTiles::SHOP_TRACK_ID;

// clang-format off
constexpr Tile TILES[MapTiles::MAP_TILE_COUNT] = {
    {-3, 0, 5},
    {-4, 1, 6}, {-2, 1, 7}, {0, 1, SHOP}, {2, 1, 0},
    {-3, 2, 8}, {-1, 2, 1}, {1, 2, 2}, {3, 2, 10},
    {-2, 3, 9}, {0, 3, 3}, {4, 3, 11}, {6, 3, 12},
    {1, 4, 20}, {5, 4, 13}, {7, 4, 14},
    {0, 5, 4}, {2, 5, 21},
    {-1, 6, 15},
    {2, 7, 22},
    {-1, 8, 16},
    {-2, 9, 17}, {0, 9, 18},
    {-1, 10, 19},
};
// clang-format on

/// A place on the map that is kept for one more tile.
constexpr Tile SPARE_PLACE{1, 10, 0};

}  // namespace

void MapTiles::releaseStatics() {
    MAP_TILES_X = MAP_TILES_Y = MAP_TILES_TRACK_IDS = nullptr;
}

void MapTiles::initWorldmapConstants() {
    MAP_TILES_X = makeArray<char>(MAP_TILE_COUNT + 1);
    MAP_TILES_Y = makeArray<char>(MAP_TILE_COUNT + 1);
    MAP_TILES_TRACK_IDS = makeArray<char>(MAP_TILE_COUNT);

    for (int tile = 0; tile < MAP_TILE_COUNT; ++tile) {
        MAP_TILES_X[tile] = TILES[tile].column;
        MAP_TILES_Y[tile] = TILES[tile].row;
        MAP_TILES_TRACK_IDS[tile] = TILES[tile].track;
    }
    MAP_TILES_X[MAP_TILE_COUNT] = SPARE_PLACE.column;
    MAP_TILES_Y[MAP_TILE_COUNT] = SPARE_PLACE.row;
}

int MapTiles::trackOfTile(int tile) {
    return MAP_TILES_TRACK_IDS.hasIndex(tile) ? MAP_TILES_TRACK_IDS[tile] : SHOP_TRACK_ID;
}

bool MapTiles::isTrackUnlocked(int trackId) {
    return Career::isThemeUnlocked(Database::readDatabase(CTables::TRACKS, trackId, CTables::TRACK_THEME));
}

}  // namespace defaultpkg
