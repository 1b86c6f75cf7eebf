// Repeatable randomness over the map, for dunes, meadows and scenery.
#pragma once

#include <cmath>
#include <cstdint>

#include "tools/bundle/tracks/Plane.h"

namespace bundle::tracks {

/// 0 at 0 and below, 1 at 1 and above, and level at both ends.
inline double ease(double value) {
    const double t = std::fmin(std::fmax(value, 0), 1);
    return t * t * (3 - 2 * t);
}

class Noise {
public:
    /// Each use of a track's seed draws from a layer of its own.
    enum Layer { DUNES, MEADOWS, SHELVES, GROUND_PICTURE, GROUND_TURN, GROVES, PROP_CHANCE, PROP_KIND };

    Noise(int seed, Layer layer) : _seed(std::uint32_t(seed) * 16 + layer) {}

    /// From 0 up to 1, unrelated between tiles.
    double at(Tile tile) const {
        std::uint32_t bits = (_seed * 251 + std::uint32_t(tile.column)) * 257 + std::uint32_t(tile.row);
        for (int round = 0; round < 3; ++round) bits = (bits ^ (bits >> 15)) * 0x2C1B3C6Du + 1;
        return (bits >> 8) / double(1 << 24);
    }

    /// From 0 up to 1, in swells that are about `size` tiles across.
    double swell(Point point, double size) const {
        const Point scaled = point * (1 / size);
        const Tile cell{int(std::floor(scaled.x)), int(std::floor(scaled.y))};
        const double across = ease(scaled.x - cell.column);

        return std::lerp(std::lerp(at(cell), at(cell.moved(1, 0)), across),
                         std::lerp(at(cell.moved(0, 1)), at(cell.moved(1, 1)), across),
                         ease(scaled.y - cell.row));
    }

private:
    std::uint32_t _seed;
};

}  // namespace bundle::tracks
