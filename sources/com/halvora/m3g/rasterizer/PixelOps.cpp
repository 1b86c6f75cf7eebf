#include "com/halvora/m3g/rasterizer/PixelOps.h"

#include <algorithm>

namespace com::halvora::m3g {
namespace {

constexpr unsigned CODE_COUNT = 40;
constexpr Colour ALL = 0xFFFFFFFF;
constexpr Colour ALPHA_GREEN = ~RED_BLUE;

/// What a code asks for.
template <unsigned Code>
struct Mode {
    static constexpr unsigned FLAGS = Code << 16;
    static constexpr bool TESTS_ALPHA = FLAGS & RASTER_ALPHA_TEST;
    static constexpr Colour MASK =
        (FLAGS & RASTER_RGB_WRITE ? RGB_MASK : 0) | (FLAGS & RASTER_ALPHA_WRITE ? ALPHA_MASK : 0);
    static constexpr Blend BLEND = Blend{FLAGS >> RASTER_BLEND_SHIFT};
};

/// Doubles four 7-bit channels; one that has overflowed into its eighth bit gives 0xFE.
constexpr Colour doubledSaturating(Colour halves) {
    const Colour overflows = halves & 0x80808080;
    return ((halves | (overflows - (overflows >> 7))) & 0x7F7F7F7F) << 1;
}

/// Quirk: the alpha channel's difference wraps round, and with all channels it also takes green's carries.
template <Colour Mask>
constexpr Colour blendAlpha(Colour source, Colour cell) {
    const Colour alpha = source >> 24;
    if constexpr (Mask == RGB_MASK) return mixRgb(cell, source, alpha);

    constexpr Colour UPPER = Mask & ALPHA_GREEN;
    const Colour upper = ((cell & UPPER) + alpha * (((source & UPPER) - (cell & UPPER)) >> 8)) & UPPER;
    return upper | mixChannels(RED_BLUE, cell, source, alpha);
}

template <Colour Mask>
constexpr Colour blendAlphaAdd(Colour source, Colour cell) {
    const Colour alpha = source >> 24;
    if constexpr (Mask == ALPHA_MASK) return std::min((cell >> 24) + (alpha * alpha >> 8), 255U) << 24;
    if constexpr (Mask == RGB_MASK) return saturatingSum(cell, mixRgb(0, source, alpha), 0x00FEFEFE);

    const Colour redAndBlue = (source & RED_BLUE) * alpha >> 9 & 0x007E007E;
    const Colour green = (source >> 9 & 0x7F) * alpha & 0x7E00;
    return doubledSaturating((cell >> 1 & 0x7E7E7E7E) +
                             (redAndBlue | green | (alpha * alpha >> 9 & 0x7E) << 24));
}

template <Colour Mask>
constexpr Colour blendModulateX2(Colour source, Colour cell) {
    if constexpr (Mask == ALPHA_MASK) return std::min((source >> 24) * (cell >> 24) >> 7, 255U) << 24;
    if constexpr (Mask == ALL) return doubledSaturating(product(source, cell) & 0xFEFEFEFE);
    return perChannel(source, cell, [](Colour a, Colour b) { return std::min(2 * (a * b >> 8), 255U); });
}

/// Only the channels of the mask mean anything.
template <Blend Kind, Colour Mask>
constexpr Colour blend(Colour source, Colour cell) {
    if constexpr (Kind == Blend::Alpha) return blendAlpha<Mask>(source, cell);
    if constexpr (Kind == Blend::AlphaAdd) return blendAlphaAdd<Mask>(source, cell);
    if constexpr (Kind == Blend::Modulate) return product(source, cell);
    if constexpr (Kind == Blend::ModulateX2) return blendModulateX2<Mask>(source, cell);
    return source;
}

template <typename M>
bool apply(Colour& cell, Colour source, unsigned alphaRef) {
    if (M::TESTS_ALPHA && source >> 24 < alphaRef) return false;
    if constexpr (M::MASK != 0) cell = merge(M::MASK, blend<M::BLEND, M::MASK>(source, cell), cell);
    return true;
}

template <typename M>
void colourOp(Colour& cell, Colour source, unsigned alphaRef) {
    apply<M>(cell, source, alphaRef);
}

template <typename M>
void depthOp(Colour& cell, Colour source, unsigned alphaRef, DepthCell& depthCell, int depth) {
    if (apply<M>(cell, source, alphaRef)) depthCell = static_cast<DepthCell>(depth >> 16);
}

constexpr PixelOpDepth depthOnlyTest = depthOp<Mode<(RASTER_ALPHA_TEST >> 16)>>;

constexpr auto COLOUR_OPS = specialisations<CODE_COUNT>(
    []<unsigned Code>() -> PixelOp { return Mode<Code>::MASK != 0 ? colourOp<Mode<Code>> : nullptr; });

constexpr auto DEPTH_OPS = specialisations<CODE_COUNT>([]<unsigned Code>() -> PixelOpDepth {
    if (Mode<Code>::MASK != 0) return depthOp<Mode<Code>>;
    return Mode<Code>::TESTS_ALPHA ? depthOnlyTest : nullptr;
});

}  // namespace

PixelOp pixelOpFor(unsigned code) {
    return code < CODE_COUNT ? COLOUR_OPS[code] : nullptr;
}

PixelOpDepth pixelOpDepthFor(unsigned code) {
    return code < CODE_COUNT ? DEPTH_OPS[code] : nullptr;
}

}  // namespace com::halvora::m3g
