// The height map: the road's own heights spread over the map, with dunes on either side.
#include <algorithm>

#include "tools/bundle/tracks/LevelBuilder.h"
#include "tools/bundle/tracks/Noise.h"

namespace bundle::tracks {
namespace {

constexpr double HIGHEST = 254;
constexpr double DUNE_SIZE = 3.5;
/// Dunes start this many tiles from the road and reach their full height over the next few.
constexpr double DUNE_GAP = 0.8;
constexpr double DUNE_RISE = 3;

/// The mean height of the road, in which its nearest stretch far outweighs all others.
double baseHeight(const Road& road, Point point) {
    double sum = 0;
    double weights = 0;
    for (double distance = 0; distance < road.lapLength(); ++distance) {
        const Station& station = road.at(distance);
        const double spread = dot(point - station.centre, point - station.centre) + 4;
        const double weight = 1 / (spread * spread * spread);
        sum += station.height * weight;
        weights += weight;
    }
    return sum / weights;
}

}  // namespace

Grid<std::uint8_t> shapeTerrain(const Design& design, const Road& road) {
    const Noise dunes(design.seed, Noise::DUNES);

    Grid<std::uint8_t> heights;
    for (const Tile tile : allTiles()) {
        const double room = ease((road.cornerClearance(tile) - DUNE_GAP) / DUNE_RISE);
        const double dune = design.dunes * room * (dunes.swell(tile.corner(), DUNE_SIZE) - 0.2);
        const double height = std::clamp(baseHeight(road, tile.corner()) + dune, 0.0, HIGHEST);

        // The game drops the lowest bit.
        heights[tile] = std::uint8_t(2 * std::lround(height / 2));
    }
    return heights;
}

}  // namespace bundle::tracks
