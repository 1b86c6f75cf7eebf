// The vector and angle arithmetic that needs no race. `MathStuff` inherits all of it.
#pragma once

#include "defaultpkg/model/Vector.h"

namespace defaultpkg {

/// There are two senses of angle. `angle` measures from +x towards +y; headings, and every other operation
/// here, turn towards -y. `headingOf` converts.
class VectorMath {
public:
    /// Lengths are divided by this before they are squared, so that the squares fit in 32 bits.
    static constexpr int LARGE_OPERAND_DIVISOR = 8;
    static constexpr int LARGE_OPERAND_DIVISOR_RECIPROCAL_FP = FixedPoint::fraction(1, LARGE_OPERAND_DIVISOR);

    /// Where the next five operations leave their result, until the next of them is called.
    static inline int s_resultVector_x = 0;
    static inline int s_resultVector_y = 0;

    static void divideI(int x, int y, int divisor) { setResult(Vector{x, y} / divisor); }
    static void multiplyF(int x, int y, int factor) { setResult(Vector{x, y}.scaled(factor)); }
    static void _polarToVector(int heading, int length) { setResult(Vector::polar(heading, length)); }
    static void pointRotate2D(int x, int y, int heading) { setResult(Vector{x, y}.rotated(heading)); }

    static void addTwoVectorsAndClampLengthIfNecessary(int ax, int ay, int bx, int by, int maxLength) {
        setResult(clampLength({ax + bx, ay + by}, maxLength));
    }

    static Vector resultVector() { return {s_resultVector_x, s_resultVector_y}; }

    /// The vector itself, or one of `maxLength` in its direction.
    static Vector clampLength(Vector vector, int maxLength);

    /// From 0 to 512; 0 for the zero vector. Quirk: straight along +y gives 129.
    static int angle(int x, int y);

    /// The direction of a vector as a heading, from 0 to 512.
    static int headingOf(Vector vector) { return FixedPoint::FULL_TURN - angle(vector.x, vector.y); }

    /// An eighth of the squared length, or the largest int.
    static int normSqr(int x, int y);
    static int normSqr(Vector vector) { return normSqr(vector.x, vector.y); }

    /// The length, or the largest int.
    static int norm(int x, int y);
    static int norm(Vector vector) { return norm(vector.x, vector.y); }

    /// To the nearest integer. Quirk: a negative value that should round up goes two lower.
    static constexpr int roundFixed(int value) {
        if ((value & 0x8000) == 0) return value >> 16;
        return (value >> 16) + (value > 0 ? 1 : -1);
    }

    static constexpr int saturateF(int value) { return FixedPoint::limitBetween(value, 0, 1.0_fx); }

    /// `weight` runs from 0 to 255. Quirk: the result is 255/256 of the true blend.
    static constexpr int lerp(int from, int to, int weight) {
        return (to * weight + (255 - weight) * from) >> 8;
    }

    static constexpr int lerpF(int from, int to, int weight) {
        return FixedPoint::multiply(from, 1.0_fx - weight) + FixedPoint::multiply(to, weight);
    }

    /// `a` - `b`, the shorter way round.
    static int getRelativeAngleBetweenTwoAngles(int a, int b);

    /// How far a relative angle is from the half turn. Whoever steers towards something measures the
    /// direction away from it, so that this is 0 dead ahead.
    static constexpr int getAbsRelativeAngle(int relative) {
        return FixedPoint::abs(FixedPoint::abs(relative) - FixedPoint::HALF_TURN);
    }

    /// A `lerp` the shorter way round, from 0 to 511.
    static int interpolateBetweenAngles(int from, int to, int weight);

    /// A `lerpF` of 16.16 angles the shorter way round; the result may exceed a turn.
    static int interpolateBetweenAnglesF(int from, int to, int weight);

    /// Quirk: the squared radii are summed, so equal circles touch at 1.41 radii; reaches are tuned to it.
    static bool circlesCollide(int x1, int y1, int x2, int y2, int radius1, int radius2);

    /// The strength at a point of a blast at (x, y): 1.0 in the inner fifth, falling to 0 at the radius.
    static int calculateExplosionForce(int x, int y, int pointX, int pointY, int radius);

protected:
    static void setResult(Vector vector) {
        s_resultVector_x = vector.x;
        s_resultVector_y = vector.y;
    }

    /// Whether the offset is shorter than the root of the summed squares of the radii.
    static bool isWithinRadii(Vector offset, int radius1, int radius2);
};

}  // namespace defaultpkg
