#include "com/halvora/m3g/rasterizer/Texels.h"

namespace com::halvora::m3g {
namespace {

constexpr unsigned KEY_COUNT = 148;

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
