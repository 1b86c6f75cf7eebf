// Reading texels, and combining them with a fragment's colour.
#pragma once

#include <cstring>

#include "com/halvora/m3g/rasterizer/ColourMath.h"
#include "javax/microedition/m3g/Texture2D.h"

namespace com::halvora::m3g {

using javax::microedition::m3g::Texture2D;

/// In the order of their codes in a sampler key.
enum class TexelFormat { Rgba, Rgb, Alpha, Luminance, LuminanceAlpha };
constexpr unsigned TEXEL_FORMAT_COUNT = 5;

/// A texel as a colour. What its format lacks is full: white, or opaque.
template <TexelFormat Format>
Colour readTexel(const std::uint8_t* texels, std::ptrdiff_t index) {
    if constexpr (Format == TexelFormat::Alpha) return Colour{texels[index]} << 24 | RGB_MASK;
    if constexpr (Format == TexelFormat::Luminance) return ALPHA_MASK | grey(texels[index]);
    if constexpr (Format == TexelFormat::LuminanceAlpha)
        return Colour{texels[2 * index + 1]} << 24 | grey(texels[2 * index]);

    Colour word = 0;
    std::memcpy(&word, texels + index * sizeof word, sizeof word);
    return Format == TexelFormat::Rgb ? word | ALPHA_MASK : word;
}

/// In `u` and `v`, 2^20 spans the level once. Any others repeat it.
inline int texelIndex(const Texture2D::Texture& level, int u, int v) {
    return (u >> level.uShift & level.uMask) | (v >> level.vShift & level.vMask);
}

/// The fetcher for a sampler key; null for a decal without colour.
Texture2D::PixelSampler pixelSamplerFor(unsigned samplerKey);

}  // namespace com::halvora::m3g
