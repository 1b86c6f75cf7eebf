// From a design to a level, and the steps on the way.
#pragma once

#include "tools/bundle/tracks/Design.h"
#include "tools/bundle/tracks/Level.h"
#include "tools/bundle/tracks/Road.h"

namespace bundle::tracks {

/// Throws DesignError if the level could not be raced.
Level buildLevel(const Design& design);

// Ground.cpp
Grid<TileCode> layTiles(const Design& design, const Road& road);

// Terrain.cpp
Grid<std::uint8_t> shapeTerrain(const Design& design, const Road& road);

// Course.cpp
std::array<Wall, 2> traceWalls(const Road& road);
std::array<std::vector<Tile>, 2> planRoutes(const Road& road);
std::vector<Segment> drawCheckpoints(const Road& road);
std::array<Tile, 4> lineUpGrid(const Road& road);

// Things.cpp
std::vector<Thing> placeThings(const Design& design, const Road& road);

// Checks.cpp; both throw DesignError
void checkRoad(const Road& road);
void checkLevel(const Level& level, const Road& road);

}  // namespace bundle::tracks
