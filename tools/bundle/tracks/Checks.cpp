// Refuses tracks that the game would load but that could not be raced.
#include <algorithm>
#include <map>
#include <set>

#include "tools/bundle/tracks/LevelBuilder.h"

namespace bundle::tracks {
namespace {

/// A car that reaches the outermost tiles freezes, and one that spins can slip through a wall.
constexpr double BORDER_MARGIN = 4.5;
/// Tiles between the edges of two stretches: room for both walls and a checkpoint's overhang.
constexpr double STRETCH_GAP = 3.25;
/// Stations further apart than this along the road belong to different stretches.
constexpr double STRETCH_LENGTH = 18;
constexpr double GRID_LENGTH = 6;
/// Height units a tile; the camera ignores hills and would dip into steeper ones.
constexpr double STEEPEST = 14;

constexpr std::size_t MOST_ROUTE_NODES = 127;
constexpr std::size_t MOST_ITEMS = 64;
constexpr int MOST_ITEMS_IN_CELL = 16;

void require(bool holds, const char* complaint, Point place) {
    if (!holds) throw DesignError(complaint + (" at " + Tile::at(place).name()));
}

void checkStart(const Road& road) {
    for (double distance = -GRID_LENGTH; distance <= 1; ++distance) {
        const Station& station = road.at(distance);
        require(station.forward.x > 0.999, "the start grid needs a straight that runs to the right",
                station.centre);
    }
}

void checkStation(const Road& road, const Station& station) {
    const Point centre = station.centre;
    const double toBorder =
        std::min({centre.x, centre.y, MAP_COLUMNS - 1 - centre.x, MAP_ROWS - 1 - centre.y});
    require(toBorder - station.halfWidth >= BORDER_MARGIN, "the road is too near the map's border", centre);

    const double climb = road.at(station.distance + 1).height - station.height;
    require(std::abs(climb) <= STEEPEST, "the road is too steep", centre);

    for (double ahead = STRETCH_LENGTH; ahead < road.lapLength() - STRETCH_LENGTH; ahead += 0.5) {
        const Station& other = road.at(station.distance + ahead);
        const double gap = length(other.centre - centre) - station.halfWidth - other.halfWidth;
        require(gap >= STRETCH_GAP, "the road crosses or comes too near itself", centre);
    }
}

void checkWalls(const Level& level) {
    std::vector<Segment> earlier;
    for (const Wall& wall : level.walls) {
        for (std::size_t index = 0; index < wall.size(); ++index) {
            const Segment& segment = wall[index];
            require(segment.to == wall[(index + 1) % wall.size()].from, "a wall is open",
                    segment.to.centre());

            for (const Segment& other : earlier) {
                const bool areNeighbours = other.to == segment.from || other.from == segment.to;
                require(areNeighbours || !segment.meets(other), "two walls cross", segment.from.centre());
            }
            earlier.push_back(segment);
        }
    }
}

/// A line that can be driven round costs a lap.
void checkCheckpoints(const Level& level) {
    for (const Segment& line : level.checkpoints) {
        for (const Wall& wall : level.walls) {
            require(std::ranges::any_of(wall, [&](const Segment& segment) { return line.meets(segment); }),
                    "a checkpoint does not reach the wall", line.from.centre());
        }
    }
}

void checkItems(const Level& level, const Road& road) {
    std::set<Tile> taken;
    std::map<Tile, int> itemsInCell;
    for (const Thing& thing : level.things) {
        if (!thing.isItem()) continue;

        const Point place = thing.tile.centre();
        const Tile cell{thing.tile.column / CELL_COLUMNS, thing.tile.row / CELL_ROWS};
        require(road.clearance(place) < 0.5, "an item lies off the road", place);
        require(taken.insert(thing.tile).second, "two items share the tile", place);
        require(++itemsInCell[cell] <= MOST_ITEMS_IN_CELL, "more than 16 items crowd together", place);
    }
}

}  // namespace

void checkRoad(const Road& road) {
    checkStart(road);
    for (const Station& station : road.stations()) checkStation(road, station);
}

void checkLevel(const Level& level, const Road& road) {
    if (level.routes[0].size() > MOST_ROUTE_NODES) throw DesignError("the lap is longer than 254 tiles");
    if (std::size_t(std::ranges::count_if(level.things, &Thing::isItem)) > MOST_ITEMS) {
        throw DesignError("there are more than 64 crates and barrels");
    }

    checkWalls(level);
    checkCheckpoints(level);
    checkItems(level, road);
}

}  // namespace bundle::tracks
