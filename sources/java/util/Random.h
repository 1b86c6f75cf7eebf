// The 48-bit linear congruential generator.
#pragma once

#include <cstdint>

#include "java/lang/Object.h"

namespace java::util {

class Random final : public lang::Object {
public:
    /// Seeded with the current time.
    Random();
    explicit Random(std::int64_t seed) { setSeed(seed); }

    void setSeed(std::int64_t seed) { _state = (static_cast<std::uint64_t>(seed) ^ MULTIPLIER) & MASK; }

    /// Any int, negative ones included.
    int nextInt() {
        _state = (_state * MULTIPLIER + INCREMENT) & MASK;
        return static_cast<int>(_state >> 16);
    }

private:
    static constexpr std::uint64_t MULTIPLIER = 0x5DEECE66D;
    static constexpr std::uint64_t INCREMENT = 0xB;
    static constexpr std::uint64_t MASK = (std::uint64_t{1} << 48) - 1;

    std::uint64_t _state = 0;
};

}  // namespace java::util
