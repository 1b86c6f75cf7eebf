#include "tools/bundle/tracks/LevelBuilder.h"

namespace bundle::tracks {

Level buildLevel(const Design& design) {
    const Road road(design.road);
    checkRoad(road);

    Level level{
        .tiles = layTiles(design, road),
        .heights = shapeTerrain(design, road),
        .walls = traceWalls(road),
        .routes = planRoutes(road),
        .checkpoints = drawCheckpoints(road),
        .startGrid = lineUpGrid(road),
        .things = placeThings(design, road),
    };
    checkLevel(level, road);
    return level;
}

}  // namespace bundle::tracks
