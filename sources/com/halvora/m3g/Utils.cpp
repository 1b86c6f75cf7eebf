#include "com/halvora/m3g/Utils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace com::halvora::m3g {
namespace {

constexpr unsigned roundedSqrt(std::uint64_t value) {
    std::uint64_t root = 0;
    for (std::uint64_t bit = 1 << 16; bit != 0; bit >>= 1) {
        if ((root + bit) * (root + bit) <= value) root += bit;
    }
    return static_cast<unsigned>(value - root * root > root ? root + 1 : root);
}

/// 4096 x the square root of the index.
constexpr auto INT_SQRT = [] {
    std::array<unsigned, 257> table{};
    for (std::uint64_t index = 0; index < table.size(); ++index) table[index] = roundedSqrt(index << 24);

    // Quirk: two entries are a little low, and the software renderer's exact pixel values depend on them.
    table[206] = 58649;
    table[227] = 61576;
    return table;
}();

/// 256 x log2 of the index.
constexpr std::array<int, 32> FINE_LOG2{
    0,    0,    256,  406,  512,  594,  662,  719,  768,  812,  850,  886,  918,  947,  975,  1000,
    1024, 1046, 1068, 1087, 1106, 1124, 1142, 1158, 1174, 1189, 1203, 1217, 1231, 1244, 1256, 1268,
};

/// 256 x log2 of 32, 64, ... 1024.
constexpr std::array<int, 32> COARSE_LOG2{
    1280, 1536, 1686, 1792, 1874, 1942, 1999, 2048, 2092, 2130, 2166, 2198, 2227, 2255, 2280, 2304,
    2326, 2348, 2367, 2386, 2404, 2422, 2438, 2454, 2469, 2483, 2497, 2511, 2524, 2536, 2548, 2560,
};

// The layout of an IEEE single.
constexpr int MANTISSA_BITS = 23;
constexpr int HIDDEN_BIT = 1 << MANTISSA_BITS;
constexpr int EXPONENT_BIAS = 127;
constexpr int NOT_FINITE = 0xFF;

int biasedExponent(float value) {
    return std::bit_cast<int>(value) >> MANTISSA_BITS & 0xFF;
}

/// `INT_SQRT` at an index in 8.16 fixed point.
int interpolatedRoot(unsigned position) {
    const unsigned low = INT_SQRT[position >> 16];
    const unsigned high = INT_SQRT[(position >> 16) + 1];
    return static_cast<int>(low + ((high - low) * (position & 0xFFFF) >> 16));
}

}  // namespace

int Utils::fastSqrt(unsigned value) {
    if (value < 1U << 8) return static_cast<int>(INT_SQRT[value] >> 12);
    if (value < 1U << 16) return interpolatedRoot(value << 8) >> 8;
    if (value < 1U << 24) return interpolatedRoot(value) >> 4;
    return interpolatedRoot(value >> 8);
}

int Utils::fastLog2_1024(unsigned value) {
    if (value < FINE_LOG2.size()) return FINE_LOG2[value];
    return COARSE_LOG2[std::min(value, 1023U) >> 5];
}

int Utils::getShift(float value) {
    return EXPONENT_BIAS + 15 - biasedExponent(value);
}

int Utils::getMatrixRowShift(float a, float b, float c, float d, int bits) {
    const int largest =
        std::max({biasedExponent(a), biasedExponent(b), biasedExponent(c), biasedExponent(d) - bits});
    return EXPONENT_BIAS + 29 - largest - bits;
}

int Utils::floatToIntShifted(float value, int shift) {
    const int exponent = biasedExponent(value);
    const int left = exponent + shift - EXPONENT_BIAS - MANTISSA_BITS;
    if (exponent == 0 || exponent == NOT_FINITE || left <= -32 || left >= 32) return 0;

    const int magnitude = (std::bit_cast<int>(value) & (HIDDEN_BIT - 1)) | HIDDEN_BIT;
    const int mantissa = value < 0 ? -magnitude : magnitude;
    return left >= 0 ? mantissa << left : mantissa >> -left;
}

}  // namespace com::halvora::m3g
