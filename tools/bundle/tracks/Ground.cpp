// Chooses the picture of every tile: the road and its kerbs, markings, hazards and the ground around.
#include <algorithm>
#include <functional>

#include "tools/bundle/tracks/LevelBuilder.h"
#include "tools/bundle/tracks/Noise.h"

namespace bundle::tracks {
namespace {

using enum Swatch;
using Tiles = Grid<TileCode>;

/// A shape, given by a value at each tile's top left corner that is negative inside it.
using Shape = std::function<double(Tile)>;

/// A tile's corners, clockwise.
constexpr std::array<Tile, 4> CORNERS = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

constexpr double ARROW_LEAD = 3;  ///< tiles between an arrow and the bend that it announces
constexpr double ROUGH_RADIUS = 0.8;
constexpr double PATCH_SIZE = 4.5;
constexpr double PATCH_THRESHOLD = 0.6;

/// Where the outline passes between two corners, in sixths of the way: 1, 3 or 5.
int crossingBetween(double first, double second) {
    // An outline that runs almost along the side crosses in its middle, which is the gentlest step.
    constexpr double CLOSE = 1.0 / Border::SIDE;
    const double before = std::max(std::abs(first), CLOSE);
    const double after = std::max(std::abs(second), CLOSE);
    return 1 + 2 * int(3 * before / (before + after));
}

/// The shape's outline within the tile, if it passes through.
Border borderOf(const Shape& shape, Tile tile) {
    Border border;
    for (std::size_t index = 0; index < CORNERS.size(); ++index) {
        const Tile start = CORNERS[index];
        const Tile end = CORNERS[(index + 1) % CORNERS.size()];
        const double first = shape(tile.moved(start.column, start.row));
        const double second = shape(tile.moved(end.column, end.row));
        if ((first < 0) == (second < 0)) continue;

        const int sixths = crossingBetween(first, second);
        (first < 0 ? border.fromX : border.toX) =
            start.column * Border::SIDE + (end.column - start.column) * sixths;
        (first < 0 ? border.fromY : border.toY) = start.row * Border::SIDE + (end.row - start.row) * sixths;
    }
    return border;
}

void paintShape(Tiles& tiles, Swatch swatch, const Shape& shape) {
    for (const Tile tile : allTiles()) {
        if (const Border border = borderOf(shape, tile); border.exists()) {
            tiles[tile] = borderTile({swatch, border});
        } else if (shape(tile) < 0) {
            tiles[tile] = filledTile(swatch);
        }
    }
}

/// No picture shows two opposite corners of a tile, so one of each such pair has to go.
void removeSaddles(Grid<char>& covered) {
    for (bool changed = true; changed;) {
        changed = false;
        for (const Tile tile : allTiles()) {
            const Tile right = tile.moved(1, 0);
            if (covered[tile] != covered[right] && covered[tile] == covered[tile.moved(1, 1)] &&
                covered[right] == covered[tile.moved(0, 1)]) {
                covered[tile] = covered[right] = false;
                changed = true;
            }
        }
    }
}

/// Covers the wanted corners, as far as all four tiles around them show nothing but `base`.
void paintPatches(Tiles& tiles, Swatch swatch, Swatch base, const std::function<bool(Point)>& isWanted) {
    Grid<char> covered;
    for (const Tile tile : allTiles()) {
        const bool hasRoom = std::ranges::all_of(CORNERS, [&](Tile corner) {
            return tiles[tile.moved(-corner.column, -corner.row)] == filledTile(base);
        });
        covered[tile] = tile.isInsideMap(1) && hasRoom && isWanted(tile.corner());
    }

    removeSaddles(covered);
    paintShape(tiles, swatch, [&](Tile tile) { return covered[tile] ? -1.0 : 1.0; });
}

void paintFinishLine(Tiles& tiles, const Road& road) {
    const Tile middle = Tile::at(road.at(0).centre);
    const Border upperKerb{0, 1, Border::SIDE, 1};
    const Border lowerKerb{Border::SIDE, 5, 0, 5};

    for (const auto& [step, kerb] : {std::pair{-1, upperKerb}, std::pair{1, lowerKerb}}) {
        Tile tile = middle.moved(0, step);
        for (; tiles[tile] == filledTile(ROAD); tile.row += step) tiles[tile] = filledTile(FINISH);
        if (tiles[tile] == borderTile({ROAD, kerb})) tiles[tile] = borderTile({FINISH, kerb});
    }
    tiles[middle] = filledTile(FINISH);
}

/// Clockwise quarter turns from +x to the direction, or -1 if it runs along no axis.
int quarterTurnsOf(Point direction) {
    Point axis{1, 0};
    for (int turns = 0; turns < 4; ++turns, axis = rightOf(axis)) {
        if (dot(axis, direction) > 0.9999) return turns;
    }
    return -1;
}

/// Arrows stand at the end of every long straight that runs along an axis.
void paintArrows(Tiles& tiles, const Road& road) {
    for (const Station& station : road.stations()) {
        const auto turnsAt = [&](double ahead) {
            return quarterTurnsOf(road.at(station.distance + ahead).forward);
        };
        const int turns = turnsAt(0);
        const bool isOnStraight = turns >= 0 && turnsAt(-2) == turns && turnsAt(ARROW_LEAD - 2) == turns;

        TileCode& code = tiles[Tile::at(station.centre)];
        if (isOnStraight && turnsAt(ARROW_LEAD + 1) != turns && code == filledTile(ROAD)) {
            code = filledTile(ARROW, turns);
        }
    }
}

/// Points along the hazard, at most a tile apart.
std::vector<Point> spineOf(const Hazard& hazard, const Road& road) {
    std::vector<Point> spine;
    for (double along = 0; along <= hazard.length - 1; along += 0.5) {
        spine.push_back(road.at(road.distanceOf(hazard.start) + along).beside(hazard.start.side));
    }
    return spine;
}

void paintHazard(Tiles& tiles, const Hazard& hazard, const Road& road) {
    const std::vector<Point> spine = spineOf(hazard, road);

    if (hazard.surface == Surface::ROUGH) {
        paintPatches(tiles, ROUGH, ROAD, [&](Point corner) {
            return std::ranges::any_of(spine,
                                       [&](Point point) { return length(point - corner) < ROUGH_RADIUS; });
        });
        return;
    }

    for (const Point point : spine) {
        TileCode& code = tiles[Tile::at(point)];
        if (code == filledTile(ROAD)) code = filledTile(hazard.surface == Surface::SLICK ? SLICK : MUD);
    }
}

void paintSurroundings(Tiles& tiles, int seed) {
    for (const auto& [swatch, layer] :
         {std::pair{MEADOW, Noise::MEADOWS}, std::pair{SHELF, Noise::SHELVES}}) {
        const Noise noise(seed, layer);
        paintPatches(tiles, swatch, GROUND,
                     [&](Point corner) { return noise.swell(corner, PATCH_SIZE) > PATCH_THRESHOLD; });
    }
}

/// Turns plain tiles at random and strews some with shells and stones, so that no pattern shows.
void varyPlainTiles(Tiles& tiles, int seed) {
    static constexpr std::array GROUND_MIX = {GROUND,  GROUND,  GROUND,  GROUND,  GROUND,
                                              GROUND,  GROUND,  DECOR_1, DECOR_1, DECOR_1,
                                              DECOR_2, DECOR_2, DECOR_3, DECOR_4, DECOR_5};

    for (const Tile tile : allTiles()) {
        const int turns = int(Noise(seed, Noise::GROUND_TURN).at(tile) * 4);
        const double pick = Noise(seed, Noise::GROUND_PICTURE).at(tile) * GROUND_MIX.size();

        if (tiles[tile] == filledTile(GROUND)) {
            tiles[tile] = filledTile(GROUND_MIX[std::size_t(pick)], turns);
            continue;
        }
        for (const Swatch swatch : {ROAD, ROUGH, SLICK, MUD, MEADOW, SHELF}) {
            if (tiles[tile] == filledTile(swatch)) tiles[tile] = filledTile(swatch, turns);
        }
    }
}

}  // namespace

Grid<TileCode> layTiles(const Design& design, const Road& road) {
    Tiles tiles;
    for (const Tile tile : allTiles()) tiles[tile] = filledTile(GROUND);

    paintShape(tiles, ROAD, [&](Tile tile) { return road.cornerClearance(tile); });
    paintFinishLine(tiles, road);
    for (const Hazard& hazard : design.hazards) paintHazard(tiles, hazard, road);
    paintArrows(tiles, road);
    paintSurroundings(tiles, design.seed);
    varyPlainTiles(tiles, design.seed);
    return tiles;
}

}  // namespace bundle::tracks
