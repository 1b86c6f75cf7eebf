// The space of the 3D scene: x runs east, y up and z south, and a map cell is two units wide.
#pragma once

#include <cmath>

#include "defaultpkg/model/Vector.h"

namespace defaultpkg {

// The scene has a border round the map.
constexpr float BORDER_SIZE_IN_3D_COORDS_X = 24;
constexpr float BORDER_SIZE_IN_3D_COORDS_Z = 30;

constexpr float FIXED_TO_FLOAT = 1.0F / 65536;

struct WorldVector {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr WorldVector operator+(WorldVector other) const {
        return {x + other.x, y + other.y, z + other.z};
    }
    constexpr WorldVector operator-(WorldVector other) const {
        return {x - other.x, y - other.y, z - other.z};
    }
    constexpr WorldVector operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr bool operator==(const WorldVector&) const = default;

    constexpr float dot(WorldVector other) const { return x * other.x + y * other.y + z * other.z; }
    constexpr WorldVector cross(WorldVector other) const {
        return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
    }

    float length() const { return static_cast<float>(std::sqrt(static_cast<double>(dot(*this)))); }
    WorldVector normalised() const { return *this * (1 / length()); }
};

/// A 16.16 point of the track plane, at a height in the scene.
constexpr WorldVector toWorld(Vector point, float height) {
    constexpr float UNITS_PER_GAME_UNIT = 0.0625F;
    return {BORDER_SIZE_IN_3D_COORDS_X + static_cast<float>(point.x) * FIXED_TO_FLOAT * UNITS_PER_GAME_UNIT,
            height,
            BORDER_SIZE_IN_3D_COORDS_Z + static_cast<float>(point.y) * FIXED_TO_FLOAT * UNITS_PER_GAME_UNIT};
}

}  // namespace defaultpkg
