// Reading texels, and combining them with a fragment's colour.
#pragma once

#include <algorithm>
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

/// What reading a texel of an RGBA level that repeats needs, held apart so that a loop keeps it in registers.
struct RgbaLevel {
    Colour at(int u, int v) const {
        return readTexel<TexelFormat::Rgba>(data, (u >> uShift & uMask) | (v >> vShift & vMask));
    }

    const std::uint8_t* data = nullptr;
    int uShift = 0, vShift = 0, uMask = 0, vMask = 0;
};

/// In `u` and `v`, 2^20 spans the level once. Any others repeat it.
inline int texelIndex(const Texture2D::Texture& level, int u, int v) {
    return (u >> level.uShift & level.uMask) | (v >> level.vShift & level.vMask);
}

/// In the order of their codes in a sampler key.
enum class Function { Add, Blend, Modulate, Replace, Decal };

constexpr unsigned REPEATS_S = 1;
constexpr unsigned REPEATS_T = 2;
constexpr int LAST_COORDINATE = 0xFFFFF;

constexpr bool hasColour(TexelFormat format) {
    return format != TexelFormat::Alpha;
}

constexpr bool hasAlpha(TexelFormat format) {
    return format != TexelFormat::Rgb && format != TexelFormat::Luminance;
}

/// Each channel of `weights` says how far that channel moves.
constexpr Colour mixByChannel(Colour from, Colour to, Colour weights) {
    return mixChannels(0xFF0000, from, to, weights >> 16 & 0xFF) |
           mixChannels(GREEN, from, to, weights >> 8 & 0xFF) | mixChannels(0xFF, from, to, weights & 0xFF);
}

/// What the function makes of all four channels.
template <Function Kind>
Colour combine(Colour fragment, Colour texel, const Texture2D& texture) {
    if constexpr (Kind == Function::Replace) return texel;
    if constexpr (Kind == Function::Decal)
        return merge(RGB_MASK, mixRgb(fragment, texel, texel >> 24), fragment);

    const Colour modulated = product(fragment, texel);
    if constexpr (Kind == Function::Add)
        return merge(RGB_MASK, saturatingSum(fragment, texel, 0x00FEFEFF), modulated);
    if constexpr (Kind == Function::Blend)
        return merge(RGB_MASK, mixByChannel(fragment, texture.blendColor, texel), modulated);
    return modulated;
}

/// A pixel sampler: combines a fragment's colour with the texel at `u`, `v`. Forced inline, since the
/// compiler otherwise calls the common sampler from its span loops for every pixel.
template <Function Kind, TexelFormat Format, unsigned Repeats>
[[gnu::always_inline]] inline void fetchTexel(const Texture2D::Texture& level, Colour& colour, int u, int v) {
    if constexpr (!(Repeats & REPEATS_S)) u = std::clamp(u, 0, LAST_COORDINATE);
    if constexpr (!(Repeats & REPEATS_T)) v = std::clamp(v, 0, LAST_COORDINATE);
    const Colour texel = readTexel<Format>(level.data, texelIndex(level, u, v));

    // The channels that the format lacks stay the fragment's.
    constexpr Colour CHANNELS = (hasColour(Format) ? RGB_MASK : 0) | (hasAlpha(Format) ? ALPHA_MASK : 0);
    colour = merge(CHANNELS, combine<Kind>(colour, texel, *level.owner), colour);
}

/// The sampler of most textured triangles, an RGBA texture that modulates and repeats, which span loops
/// call directly so that it is inlined.
constexpr Texture2D::PixelSampler COMMON_SAMPLER =
    fetchTexel<Function::Modulate, TexelFormat::Rgba, REPEATS_S | REPEATS_T>;

/// The fetcher for a sampler key; null for a decal without colour.
Texture2D::PixelSampler pixelSamplerFor(unsigned samplerKey);

}  // namespace com::halvora::m3g
