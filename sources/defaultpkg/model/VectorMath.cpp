#include "defaultpkg/model/VectorMath.h"

#include <algorithm>
#include <limits>

namespace defaultpkg {

namespace {

constexpr int FULL_TURN = FixedPoint::FULL_TURN;

int shrink(int length) {
    return FixedPoint::multiply(length, VectorMath::LARGE_OPERAND_DIVISOR_RECIPROCAL_FP);
}

/// The squared length of the vector after shrinking it.
std::int64_t shrunkSquare(int x, int y) {
    const std::int64_t smallX = shrink(x);
    const std::int64_t smallY = shrink(y);
    return ((smallX * smallX) >> 16) + ((smallY * smallY) >> 16);
}

int grow(std::int64_t shrunk) {
    constexpr std::int64_t LARGEST = std::numeric_limits<int>::max();
    return static_cast<int>(std::min(shrunk * VectorMath::LARGE_OPERAND_DIVISOR, LARGEST));
}

/// Adds a turn to one of two angles if that brings them closer together.
void unwrap(int& from, int& to, int turn) {
    const int direct = FixedPoint::abs(from - to);
    if (FixedPoint::abs(from - to - turn) < direct)
        to += turn;
    else if (FixedPoint::abs(from - to + turn) < direct)
        from += turn;
}

}  // namespace

Vector VectorMath::clampLength(Vector vector, int maxLength) {
    return norm(vector) <= maxLength ? vector : Vector::polar(headingOf(vector), maxLength);
}

int VectorMath::angle(int x, int y) {
    if (x == 0 && y == 0) return 0;

    // Measured from the quadrant's diagonal, which keeps the ratio within the range of `atan`.
    constexpr int EIGHTH_TURN = FULL_TURN / 8;
    const int height = FixedPoint::abs(y);
    const int upperHalf =
        x >= 0 ? EIGHTH_TURN - FixedPoint::atan(FixedPoint::divide(x - height, x + height))
               : 3 * EIGHTH_TURN - FixedPoint::atan(FixedPoint::divide(x + height, height - x));
    return y >= 0 ? upperHalf : FULL_TURN - upperHalf;
}

int VectorMath::normSqr(int x, int y) {
    return grow(shrunkSquare(x, y));
}

int VectorMath::norm(int x, int y) {
    return grow(FixedPoint::sqrtWide(shrunkSquare(x, y)));
}

int VectorMath::getRelativeAngleBetweenTwoAngles(int a, int b) {
    const int direct = a - b;
    const int around = b <= FixedPoint::HALF_TURN ? direct - FULL_TURN : direct + FULL_TURN;
    return FixedPoint::abs(direct) < FixedPoint::abs(around) ? direct : around;
}

int VectorMath::interpolateBetweenAngles(int from, int to, int weight) {
    unwrap(from, to, FULL_TURN);
    return lerp(from, to, weight) & FixedPoint::ANGLE_MASK;
}

int VectorMath::interpolateBetweenAnglesF(int from, int to, int weight) {
    unwrap(from, to, FULL_TURN << 16);
    return lerpF(from, to, weight);
}

bool VectorMath::isWithinRadii(Vector offset, int radius1, int radius2) {
    return shrunkSquare(radius1, radius2) > shrunkSquare(offset.x, offset.y);
}

bool VectorMath::circlesCollide(int x1, int y1, int x2, int y2, int radius1, int radius2) {
    const Vector offset{x2 - x1, y2 - y1};
    const int reach = radius1 + radius2;
    if (FixedPoint::abs(offset.x) > reach || FixedPoint::abs(offset.y) > reach) return false;

    return isWithinRadii(offset, radius1, radius2);
}

int VectorMath::calculateExplosionForce(int x, int y, int pointX, int pointY, int radius) {
    const Vector offset{pointX - x, pointY - y};
    const int reach = shrink(radius);
    if (reach <= 0) return 0;
    if (FixedPoint::abs(shrink(offset.x)) > reach || FixedPoint::abs(shrink(offset.y)) > reach) return 0;

    const auto distance = static_cast<int>(FixedPoint::sqrtWide(shrunkSquare(offset.x, offset.y)));
    if (distance > reach) return 0;

    const int share = FixedPoint::divide(distance, reach);
    if (share < 0.2_fx) return 1.0_fx;

    const int falloff = saturateF(FixedPoint::multiply(1.0_fx - share, 1.25_fx));
    return FixedPoint::multiply(falloff, falloff);
}

}  // namespace defaultpkg
