// A level as the game reads it, and its two files.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/bundle/Files.h"
#include "tools/bundle/tracks/Plane.h"
#include "tools/bundle/tracks/TileSet.h"

namespace bundle::tracks {

/// The game looks walls and items up in cells of this many tiles.
inline constexpr int CELL_COLUMNS = 8;
inline constexpr int CELL_ROWS = 5;

struct Thing {
    /// The four kinds of scenery are a theme's props 3 to 6.
    enum Type { CRATE = 1, BARREL = 2, SMALL_PROP = 5, MEDIUM_PROP, TALL_PROP, LANDMARK };

    Type type = CRATE;
    Tile tile;

    bool isItem() const { return type == CRATE || type == BARREL; }
};

/// The road lies to the left of every segment.
using Wall = std::vector<Segment>;

struct Level {
    Grid<TileCode> tiles;
    Grid<std::uint8_t> heights;
    std::array<Wall, 2> walls;
    std::array<std::vector<Tile>, 2> routes;
    std::vector<Segment> checkpoints;  ///< the last is the finish line
    std::array<Tile, 4> startGrid;     ///< the player's place first
    std::vector<Thing> things;
};

/// An entry of "levels", without its length.
Bytes levelRecord(const Level& level);

Bytes heightMap(const Level& level);

}  // namespace bundle::tracks
