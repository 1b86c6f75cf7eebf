// An orientation.
#pragma once

#include <span>

namespace com::halvora::m3g {

constexpr float RADIANS_PER_DEGREE = 0.017453292F;

struct Quaternion {
    Quaternion() = default;
    explicit Quaternion(std::span<const float, 4> xyzw) : x(xyzw[0]), y(xyzw[1]), z(xyzw[2]), w(xyzw[3]) {}

    /// The axis may have any length.
    void setAngleAxis(float degrees, float ax, float ay, float az);

    /// A quaternion too short to have a direction becomes the identity.
    void normalize();

    bool operator==(const Quaternion&) const = default;

    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
};

}  // namespace com::halvora::m3g
