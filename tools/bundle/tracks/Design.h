// What a track's author decides. Everything else in a level is derived from it.
#pragma once

#include <stdexcept>
#include <vector>

#include "tools/bundle/tracks/Plane.h"

namespace bundle::tracks {

/// A corner of the polygon that the road follows. The first one is the finish line.
struct Waypoint {
    Point at;
    double radius = 0;  ///< of the bend that rounds the corner off, in tiles
    double height = 0;  ///< 0 to 254, which is five tiles high
    double width = 0;   ///< of the road, in tiles
};

/// A place on the road.
struct Spot {
    double percent = 0;  ///< of the lap, from the finish line
    double side = 0;     ///< tiles to the right of the centre line
};

enum class Surface { ROUGH, SLICK, MUD };

struct Hazard {
    Surface surface = Surface::ROUGH;
    Spot start;
    double length = 0;  ///< in tiles
};

struct Design {
    std::vector<Waypoint> road;
    std::vector<Hazard> hazards;
    std::vector<Spot> crates;
    std::vector<Spot> barrels;

    int seed = 0;
    double dunes = 0;    ///< how high the ground beside the road swells, in height units
    double scenery = 0;  ///< share of the tiles beside the road that carry a prop
};

/// A design that gives no playable level.
struct DesignError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace bundle::tracks
