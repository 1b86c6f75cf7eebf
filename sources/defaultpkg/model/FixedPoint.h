// Integer and 16.16 fixed-point arithmetic, with angles of 512 units to the turn.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace defaultpkg {

/// A 16.16 constant, truncated: `1.5_fx` is 0x18000.
consteval int operator""_fx(long double value) {
    return static_cast<int>(value * 65536);
}

class FixedPoint {
public:
    static constexpr int FIXED_ONE = 0x10000;

    static constexpr int FULL_TURN = 512;
    static constexpr int HALF_TURN = 256;
    static constexpr int QUARTER_TURN = 128;
    static constexpr int ANGLE_MASK = FULL_TURN - 1;

    /// A quarter wave in 16.16. It comes from turning a unit vector step by step, and in 41 places lies one
    /// below the rounded sine; races repeat exactly only with these values.
    static constexpr std::array<int, QUARTER_TURN + 1> _sin = [] {
        constexpr std::int64_t STEP_SINE = 205882;   // 24 fraction bits
        constexpr std::int64_t STEP_VERSINE = 1263;  // one minus the cosine

        std::array<int, QUARTER_TURN + 1> table{};
        std::int64_t x = 1 << 24;
        std::int64_t y = 0;
        for (std::size_t step = 1; step < table.size(); ++step) {
            const std::int64_t nextX = x - ((x * STEP_VERSINE) >> 24) - ((y * STEP_SINE) >> 24);
            y += ((x * STEP_SINE) >> 24) - ((y * STEP_VERSINE) >> 24);
            x = nextX;
            table[step] = static_cast<int>(y >> 8);
        }
        return table;
    }();

    /// Empty: `atan` is a polynomial, and nothing needs a tangent.
    static constexpr std::array<int, 0> _tan{};

    static constexpr int abs(int value) { return value < 0 ? -value : value; }
    static constexpr int max(int a, int b) { return a > b ? a : b; }
    static constexpr int min(int a, int b) { return a < b ? a : b; }

    static constexpr int limitBetween(int value, int low, int high) {
        return value < low ? low : value > high ? high : value;
    }

    /// Rounds down.
    static constexpr int multiply(int a, int b) { return static_cast<int>((std::int64_t{a} * b) >> 16); }

    /// Rounds towards zero. `b` is not 0.
    static constexpr int divide(int a, int b) { return static_cast<int>((std::int64_t{a} << 16) / b); }

    /// The ratio of two integers as 16.16. `a` fits in 16 bits, and `b` is not 0.
    static constexpr int fraction(int a, int b) { return (a << 16) / b; }

    /// `radius` times the sine, in the units of `radius`. Any angle will do.
    static constexpr int sin(int angle, int radius) {
        const int withinHalf = angle & (HALF_TURN - 1);
        const int sine = _sin[withinHalf <= QUARTER_TURN ? withinHalf : HALF_TURN - withinHalf];
        return multiply(radius, angle & HALF_TURN ? -sine : sine);
    }

    static constexpr int cos(int angle, int radius) { return sin(angle + QUARTER_TURN, radius); }

    /// The angle of a 16.16 ratio from -1.0 to 1.0, by the cubic 80x - 16x^3.
    static constexpr int atan(int ratio) {
        const int x = ratio >> 4;
        const int cube = (((x * x) >> 12) * x) >> 12;
        return (((x * 327664) >> 12) - ((cube * 65519) >> 12)) >> 12;
    }

    /// The 16.16 square root, rounded down; 0 for a negative value.
    static constexpr int sqrtF(int value) { return static_cast<int>(sqrtWide(value)); }

    /// `sqrtF` of a value with up to 46 bits.
    static constexpr std::int64_t sqrtWide(std::int64_t value) {
        if (value <= 0) return 0;

        std::int64_t rest = value << 16;
        std::int64_t root = 0;
        const int topPair = (std::bit_width(static_cast<std::uint64_t>(rest)) - 1) & ~1;
        for (std::int64_t bit = std::int64_t{1} << topPair; bit != 0; bit >>= 2) {
            const std::int64_t trial = root + bit;
            root >>= 1;
            if (rest >= trial) {
                rest -= trial;
                root += bit;
            }
        }
        return root;
    }

    /// From 0 to `bound` - 1, drawn from the game's one generator.
    static int getPositiveRandom(int bound);

    /// Whether the segments AB and CD cross. A point on a line counts as lying to one side of it, so a
    /// path that stops exactly on a line crosses it once, not twice.
    static constexpr bool isIntersectingLinesI(int ax, int ay, int bx, int by, int cx, int cy, int dx,
                                               int dy) {
        return isOnPositiveSide(ax, ay, bx, by, cx, cy) != isOnPositiveSide(ax, ay, bx, by, dx, dy) &&
               isOnPositiveSide(cx, cy, dx, dy, ax, ay) != isOnPositiveSide(cx, cy, dx, dy, bx, by);
    }

protected:
    static void initStatics() {}
    static void releaseStatics() {}

private:
    static constexpr bool isOnPositiveSide(int fromX, int fromY, int toX, int toY, int x, int y) {
        return std::int64_t{toX - fromX} * (y - fromY) > std::int64_t{toY - fromY} * (x - fromX);
    }
};

}  // namespace defaultpkg
