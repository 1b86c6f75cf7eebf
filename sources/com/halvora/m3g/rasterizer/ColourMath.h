// Arithmetic on packed colours. Products divide by 256, so full times full is 254.
#pragma once

#include <array>
#include <utility>

#include "com/halvora/m3g/rasterizer/RasterState.h"

namespace com::halvora::m3g {

constexpr Colour ALPHA_MASK = 0xFF000000;
constexpr Colour RGB_MASK = 0x00FFFFFF;
constexpr Colour RED = 0x00FF0000;
constexpr Colour RED_BLUE = 0x00FF00FF;
constexpr Colour GREEN = 0x0000FF00;

constexpr Colour grey(Colour level) {
    return level * 0x010101;
}

/// The channels of `mask` from one colour, and the others from the other.
constexpr Colour merge(Colour mask, Colour inside, Colour outside) {
    return (inside & mask) | (outside & ~mask);
}

/// Applies `combine(a, b)` to each of the four pairs of channels.
constexpr Colour perChannel(Colour a, Colour b, auto combine) {
    const auto channel = [&](int shift) {
        return static_cast<Colour>(combine(a >> shift & 0xFF, b >> shift & 0xFF)) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

constexpr Colour product(Colour a, Colour b) {
    return perChannel(a, b, [](Colour x, Colour y) { return x * y >> 8; });
}

/// Moves the channels of `mask`, which must not be neighbours, `weight` 256ths of the way. Rounds down.
constexpr Colour mixChannels(Colour mask, Colour from, Colour to, unsigned weight) {
    return ((from & mask) + (weight * ((to & mask) - (from & mask)) >> 8)) & mask;
}

/// The same for red, green and blue; the result's alpha is 0.
constexpr Colour mixRgb(Colour from, Colour to, unsigned weight) {
    return mixChannels(RED_BLUE, from, to, weight) | mixChannels(GREEN, from, to, weight);
}

/// A weight of 256 keeps the colour and 0 gives the fog's. Alpha is never fogged.
constexpr Colour fogged(Colour colour, Colour fog, unsigned weight) {
    return mixRgb(fog, colour, weight) | (colour & ALPHA_MASK);
}

/// Adds red, green and blue at once, saturating. The low bits that `kept` drops make room for the carries.
constexpr Colour saturatingSum(Colour a, Colour b, Colour kept) {
    const Colour sum = (a & kept) + (b & kept);
    const Colour carries = sum & 0x01010100;
    return (sum & kept) | (carries - (carries >> 8));
}

/// The table of `make.operator()<i>()` for each i below `Size`: one specialised function for each set of
/// modes.
template <unsigned Size>
constexpr auto specialisations(auto make) {
    return [make]<unsigned... Index>(std::integer_sequence<unsigned, Index...>) {
        return std::array{make.template operator()<Index>()...};
    }
    (std::make_integer_sequence<unsigned, Size>());
}

}  // namespace com::halvora::m3g
