// Numbers that look random, but come out the same in every frame.
#pragma once

#include <cstdint>

namespace defaultpkg {

/// A well-mixed value for each step of a slow count, such as a column or a stretch of time.
struct Scatter {
    explicit constexpr Scatter(std::uint32_t count)
        : key((count + 138805) ^ 0x36728AE2), mixed(key * 0x247C46CB + 11) {}

    std::uint32_t key;
    std::uint32_t mixed;
};

/// A run of values from 0 to 2^31 - 1, the same for the same seed.
class ScatterSequence {
public:
    explicit constexpr ScatterSequence(std::uint32_t seed) : s_randSeed(seed) {}

    constexpr int next() {
        return static_cast<int>(((++s_randSeed ^ MULTIPLIER) * MULTIPLIER + 11) & 0x7FFFFFFF);
    }

private:
    static constexpr std::uint32_t MULTIPLIER = 0xDEECE66D;

    std::uint32_t s_randSeed;
};

}  // namespace defaultpkg
