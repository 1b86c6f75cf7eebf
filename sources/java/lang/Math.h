// Elementary arithmetic, and the one safe way from a floating-point number to an integer.
#pragma once

#include <cmath>
#include <limits>

namespace java::lang {

struct Math {
    /// The most negative value comes back unchanged.
    static constexpr int abs(int value) {
        return value < 0 ? static_cast<int>(0U - static_cast<unsigned>(value)) : value;
    }
    static constexpr int min(int a, int b) { return a < b ? a : b; }
    static constexpr int max(int a, int b) { return a > b ? a : b; }
    static double sqrt(double value) { return std::sqrt(value); }

    /// Truncates towards zero; what does not fit gives the nearest `int`, and NaN gives 0.
    static constexpr int saturatingInt(double value) {
        using Limits = std::numeric_limits<int>;
        if (value >= Limits::max()) return Limits::max();
        if (value > Limits::min()) return static_cast<int>(value);
        return value < 0 ? Limits::min() : 0;
    }
};

}  // namespace java::lang
