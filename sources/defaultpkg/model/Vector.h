// A point or a direction on the track plane, as a value.
#pragma once

#include "defaultpkg/model/FixedPoint.h"

namespace defaultpkg {

/// 16.16 units; x grows to the east and y to the south.
struct Vector {
    int x = 0;
    int y = 0;

    /// Angles here are headings: they turn from +x towards -y, so a growing one turns left.
    static constexpr Vector polar(int heading, int length) {
        return {FixedPoint::cos(heading, length), -FixedPoint::sin(heading, length)};
    }

    /// This offset in the frame of something that faces `heading`: x lies ahead of it and y to its right.
    constexpr Vector rotated(int heading) const {
        return {FixedPoint::cos(heading, x) + FixedPoint::sin(heading, y),
                FixedPoint::cos(heading, y) - FixedPoint::sin(heading, x)};
    }

    constexpr Vector scaled(int factor) const {
        return {FixedPoint::multiply(x, factor), FixedPoint::multiply(y, factor)};
    }

    constexpr int dot(Vector other) const {
        return FixedPoint::multiply(x, other.x) + FixedPoint::multiply(y, other.y);
    }

    /// The squared length in whole units, which has room for any distance on a track.
    constexpr int wholeLengthSqr() const { return (x >> 16) * (x >> 16) + (y >> 16) * (y >> 16); }

    /// Whether both components are smaller than `reach` in magnitude.
    constexpr bool isWithinBox(int reach) const {
        return FixedPoint::abs(x) < reach && FixedPoint::abs(y) < reach;
    }

    constexpr Vector operator+(Vector other) const { return {x + other.x, y + other.y}; }
    constexpr Vector operator-(Vector other) const { return {x - other.x, y - other.y}; }
    constexpr Vector operator/(int divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vector operator>>(int bits) const { return {x >> bits, y >> bits}; }
    constexpr bool operator==(const Vector&) const = default;
};

}  // namespace defaultpkg
