// Integer roots and logarithms, and the way from floats to fixed point.
#pragma once

namespace com::halvora::m3g {

struct Utils {
    /// About the square root, interpolated from a table.
    static int fastSqrt(unsigned value);

    /// About 256 x log2(value), coarse above 31 and constant from 1024 on.
    static int fastLog2_1024(unsigned value);

    /// The left shift that brings the value into [2^15, 2^16).
    static int getShift(float value);

    /// The left shift for a matrix row under which `a`, `b` and `c` times a coordinate of `bits` bits, and
    /// the translation `d`, stay below 2^30.
    static int getMatrixRowShift(float a, float b, float c, float d, int bits);

    /// value x 2^shift, rounded down; 0 for infinities and NaN.
    static int floatToIntShifted(float value, int shift);
};

}  // namespace com::halvora::m3g
