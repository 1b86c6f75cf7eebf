#include "com/halvora/m3g/rasterizer/Texels.h"

#include <algorithm>

namespace com::halvora::m3g {
namespace {

/// In the order of their codes in a sampler key.
enum class Function { Add, Blend, Modulate, Replace, Decal };

constexpr unsigned KEY_COUNT = 148;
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

template <Function Kind, TexelFormat Format, unsigned Repeats>
void fetchTexel(const Texture2D::Texture& level, Colour& colour, int u, int v) {
    if constexpr (!(Repeats & REPEATS_S)) u = std::clamp(u, 0, LAST_COORDINATE);
    if constexpr (!(Repeats & REPEATS_T)) v = std::clamp(v, 0, LAST_COORDINATE);
    const Colour texel = readTexel<Format>(level.data, texelIndex(level, u, v));

    // The channels that the format lacks stay the fragment's.
    constexpr Colour CHANNELS = (hasColour(Format) ? RGB_MASK : 0) | (hasAlpha(Format) ? ALPHA_MASK : 0);
    colour = merge(CHANNELS, combine<Kind>(colour, texel, *level.owner), colour);
}

/// Functions that come to the same thing for a format share one fetcher.
constexpr Function simplest(Function function, TexelFormat format) {
    if (format == TexelFormat::Alpha && function < Function::Modulate) return Function::Modulate;
    if (format == TexelFormat::Rgb && function == Function::Decal) return Function::Replace;
    return function;
}

constexpr auto FETCHERS = specialisations<KEY_COUNT>([]<unsigned Key>() -> Texture2D::PixelSampler {
    constexpr auto FORMAT = TexelFormat{Key >> 2 & 7};
    constexpr Function FUNCTION = simplest(Function{Key >> 5}, FORMAT);

    if constexpr (FORMAT > TexelFormat::LuminanceAlpha ||
                  (FUNCTION == Function::Decal && FORMAT != TexelFormat::Rgba)) {
        return nullptr;
    } else {
        return fetchTexel<FUNCTION, FORMAT, Key&(REPEATS_S | REPEATS_T)>;
    }
});

}  // namespace

Texture2D::PixelSampler pixelSamplerFor(unsigned samplerKey) {
    return samplerKey < KEY_COUNT ? FETCHERS[samplerKey] : nullptr;
}

}  // namespace com::halvora::m3g
