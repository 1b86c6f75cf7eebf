// Sound as numbers.
#pragma once

#include <cmath>
#include <vector>

namespace bundle::sound {

inline constexpr int SAMPLE_RATE = 44100;

/// Samples, between -1 and 1 once they are mixed.
using Signal = std::vector<float>;

/// One signal, or the left and the right one. They are equally long.
using Channels = std::vector<Signal>;

inline std::size_t samplesIn(double seconds) {
    return std::size_t(std::lround(seconds * SAMPLE_RATE));
}

}  // namespace bundle::sound
