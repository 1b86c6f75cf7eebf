#include "com/halvora/m3g/Quaternion.h"

#include <cmath>

namespace com::halvora::m3g {
namespace {

constexpr float NEGLIGIBLE = 0.00001F;

}  // namespace

void Quaternion::setAngleAxis(float degrees, float ax, float ay, float az) {
    const float length = std::sqrt(ax * ax + ay * ay + az * az);
    const float toUnit = length > NEGLIGIBLE ? 1 / length : 1;
    const float halfAngle = degrees * RADIANS_PER_DEGREE * 0.5F;
    const float sine = std::sin(halfAngle);

    x = ax * toUnit * sine;
    y = ay * toUnit * sine;
    z = az * toUnit * sine;
    w = std::cos(halfAngle);
}

void Quaternion::normalize() {
    const float norm = x * x + y * y + z * z + w * w;
    if (norm > NEGLIGIBLE) {
        const float length = std::sqrt(norm);
        for (float* component : {&x, &y, &z, &w}) *component /= length;
    } else {
        *this = Quaternion();
    }
}

}  // namespace com::halvora::m3g
