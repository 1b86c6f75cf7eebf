// Vectors and placements of model space: x forward, y up, z to the right; a tile is two units wide.
#pragma once

#include <cmath>
#include <numbers>

namespace bundle::models {

struct Vector {
    double x = 0;
    double y = 0;
    double z = 0;

    Vector operator+(Vector other) const { return {x + other.x, y + other.y, z + other.z}; }
    Vector operator-(Vector other) const { return {x - other.x, y - other.y, z - other.z}; }
    Vector operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
};

inline double dot(Vector a, Vector b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector cross(Vector a, Vector b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// A vector of no length stays as it is.
inline Vector unit(Vector vector) {
    const double length = std::sqrt(dot(vector, vector));
    return length > 1e-12 ? vector * (1 / length) : Vector{};
}

inline double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

/// An affine map, given by where it takes the three axes and the origin.
struct Placement {
    Vector xAxis{1, 0, 0};
    Vector yAxis{0, 1, 0};
    Vector zAxis{0, 0, 1};
    Vector origin{};

    static Placement scaled(Vector size) { return {{size.x, 0, 0}, {0, size.y, 0}, {0, 0, size.z}}; }
    static Placement moved(Vector offset) { return {.origin = offset}; }

    /// Anticlockwise about x, then about y, then about z.
    static Placement turned(Vector degrees) {
        const Vector sine{std::sin(radians(degrees.x)), std::sin(radians(degrees.y)),
                          std::sin(radians(degrees.z))};
        const Vector cosine{std::cos(radians(degrees.x)), std::cos(radians(degrees.y)),
                            std::cos(radians(degrees.z))};

        return Placement{{1, 0, 0}, {0, cosine.x, sine.x}, {0, -sine.x, cosine.x}}
            .then({{cosine.y, 0, -sine.y}, {0, 1, 0}, {sine.y, 0, cosine.y}})
            .then({{cosine.z, sine.z, 0}, {-sine.z, cosine.z, 0}, {0, 0, 1}});
    }

    Vector direction(Vector vector) const { return xAxis * vector.x + yAxis * vector.y + zAxis * vector.z; }
    Vector point(Vector vector) const { return direction(vector) + origin; }
    bool mirrors() const { return dot(cross(xAxis, yAxis), zAxis) < 0; }

    Placement then(const Placement& next) const {
        return {next.direction(xAxis), next.direction(yAxis), next.direction(zAxis), next.point(origin)};
    }
};

}  // namespace bundle::models
