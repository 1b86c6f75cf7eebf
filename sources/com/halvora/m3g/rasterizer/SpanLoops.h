// The innermost loops, one for each way of texturing and each set of flags, so that no pixel tests a setting.
#pragma once

#include <algorithm>
#include <utility>

#include "com/halvora/m3g/rasterizer/ModulatedQuads.h"
#include "com/halvora/m3g/rasterizer/ScanConverter.h"
#include "com/halvora/m3g/rasterizer/Texels.h"

namespace com::halvora::m3g {

enum class Texturing {
    None,
    Fetched,  ///< through the texture's fetcher
    Common,   ///< the same, when that is the common sampler
    Direct,   ///< the texel as it is, repeating
};

/// 65536 / n, rounded.
constexpr int SPAN_RECIPROCALS[16] = {0,    65536, 32768, 21845, 16384, 13107, 10923, 9362,
                                      8192, 7282,  6554,  5958,  5461,  5041,  4681,  4369};

/// A direct affine span has its coordinates scaled to the level's texels, with this many fraction bits.
constexpr int DIRECT_S_BITS = 12;
constexpr int DIRECT_T_BITS = 4;

/// What a depth value divides by, for perspective.
constexpr int perspectiveDivisor(int depth) {
    return std::max(depth >> 8, 1);
}

/// It copies what it needs, since the compiler must otherwise assume that each pixel it stores changes that.
template <Texturing Kind, unsigned Flags>
class Span {
public:
    /// The attributes that the pixels read. Those they do not read need not be set up or stepped.
    static constexpr AttributeSet ATTRIBUTES =
        1U << DEPTH | (Flags & RASTER_FOG ? 1U << FOG : 0) |
        (Kind != Texturing::None ? 1U << S | 1U << T : 0) | (Flags & RASTER_MIPMAP ? 1U << LEVEL : 0) |
        (Flags & RASTER_SMOOTH
             ? 1U << RED_CHANNEL | 1U << GREEN_CHANNEL | 1U << BLUE_CHANNEL | 1U << ALPHA_CHANNEL
             : 0);

    static void drawRows(const RasterTarget& target, const Shading& shading, const HalfTriangle& half) {
        Span span(shading);
        int left = half.left;
        int right = half.right;
        Attributes attributes = half.attributes;

        for (int row = half.firstRow; row < half.endRow; ++row) {
            span.drawRow(target, row, left >> 16, right >> 16, attributes);
            left += half.leftStep;
            right += half.rightStep;
            advance<ATTRIBUTES>(attributes, half.steps, 1);
        }
    }

private:
    static constexpr int SEGMENT = 16;

    struct Coordinates {
        int u, v;
    };

    explicit Span(const Shading& shading) : _shading(shading), _rgbaLevel(rgbaLevelOf(shading)) {}

    /// The level of a direct texture, or of the common sampler, unless each pixel picks its own. An affine
    /// direct span has coordinates of its own scale.
    static RgbaLevel rgbaLevelOf(const Shading& shading) {
        if constexpr ((Kind != Texturing::Direct && Kind != Texturing::Common) || Flags & RASTER_MIPMAP) {
            return {};
        } else {
            const Texture2D::Texture& level = *shading.level;
            if constexpr (Kind == Texturing::Direct && !(Flags & RASTER_PERSPECTIVE))
                return {level.data, DIRECT_S_BITS, DIRECT_T_BITS, level.uMask, level.vMask};
            return {level.data, level.uShift, level.vShift, level.uMask, level.vMask};
        }
    }

    /// The part of a row that lies in the target's columns, if any.
    [[gnu::always_inline]] void drawRow(const RasterTarget& target, int row, int left, int right,
                                        const Attributes& onLeftEdge) {
        const int first = std::max(left, 0);
        const int count = std::min(right, target.width) - first;
        if (count <= 0) return;

        _at = onLeftEdge;
        if (first != left) advance<ATTRIBUTES>(_at, _shading.gradient, first - left);
        const std::ptrdiff_t cell = row * target.pitch + first;
        _colour = target.colour + cell;
        _depth = target.depth + cell;

        // Most rows that may be fogged lie wholly in front of the fog, and need not mix their colours with
        // it.
        if constexpr (Flags & RASTER_FOG) {
            if (isClearOfFog(count)) return drawPixels<Flags & ~RASTER_FOG>(count);
        }
        drawPixels<Flags>(count);
    }

    /// Whether the weight of the fog keeps every colour of the next `count` pixels as it is. The weight moves
    /// straight along the row, so it does if it does at both ends.
    bool isClearOfFog(int count) const {
        constexpr int CLEAR = 256;
        return _at[FOG] >> 16 == CLEAR && (_at[FOG] + (count - 1) * _shading.gradient[FOG]) >> 16 == CLEAR;
    }

    /// Only the fog may be left out of `RowFlags`.
    template <unsigned RowFlags>
    [[gnu::always_inline]] void drawPixels(int count) {
        if constexpr (Flags & RASTER_PERSPECTIVE) {
            drawInPerspective<RowFlags>(count);
        } else {
            drawRun<RowFlags>(count, {_at[S], _at[T]}, {_shading.gradient[S], _shading.gradient[T]});
        }
    }

    /// Divides at every sixteenth pixel, and runs straight between them.
    template <unsigned RowFlags>
    [[gnu::always_inline]] void drawInPerspective(int count) {
        const Attributes& gradient = _shading.gradient;
        Coordinates from = project(_at[DEPTH]);

        for (; count > 0; count -= SEGMENT) {
            const int length = std::min(count, SEGMENT);
            _at[S] += length * gradient[S];
            _at[T] += length * gradient[T];
            const Coordinates to = project(_at[DEPTH] + length * gradient[DEPTH]);

            drawRun<RowFlags>(length, from,
                              {stepOver(length, to.u - from.u), stepOver(length, to.v - from.v)});
            from = to;
        }
    }

    Coordinates project(int depth) const {
        const int reciprocal = 0x40000000 / perspectiveDivisor(depth);
        return {(_at[S] >> 8) * reciprocal >> 6, (_at[T] >> 8) * reciprocal >> 6};
    }

    static int stepOver(int length, int distance) {
        return length == SEGMENT ? distance >> 4 : (distance >> 8) * SPAN_RECIPROCALS[length] >> 8;
    }

    /// Whether a run draws its quads four pixels at a time: that of the common sampler, from a level for the
    /// whole triangle, when each pixel is simply stored.
    static constexpr bool drawsQuads(unsigned rowFlags) {
        return Kind == Texturing::Common && !(rowFlags & (RASTER_FOG | RASTER_FRAGMENT_OP | RASTER_MIPMAP));
    }

    template <unsigned RowFlags>
    [[gnu::always_inline]] void drawRun(int count, Coordinates at, Coordinates step) {
        if constexpr (drawsQuads(RowFlags)) {
            ModulatedRun run{_colour, _depth, _at,    _shading.gradient,   at.u,
                             at.v,    step.u, step.v, _shading.flatColour, _rgbaLevel};
            constexpr QuadModes MODES{.testsDepth = (Flags & RASTER_DEPTH_TEST) != 0,
                                      .writesDepth = (Flags & RASTER_DEPTH_WRITE) != 0,
                                      .isSmooth = (Flags & RASTER_SMOOTH) != 0};
            count -= drawModulatedQuads<MODES>(run, count);
            _colour = run.colour;
            _depth = run.depth;
            at = {run.u, run.v};
        }

        for (const Colour* const end = _colour + count; _colour != end; ++_colour, ++_depth) {
            if (!(Flags & RASTER_DEPTH_TEST) || _at[DEPTH] >> 16 >= *_depth) {
                _shading.writer.template write<RowFlags>(*_colour, *_depth, fragmentColour(at), _at[DEPTH],
                                                         _at[FOG] >> 16);
            }
            at = {at.u + step.u, at.v + step.v};
            stepPixel<RowFlags>();
        }
    }

    [[gnu::always_inline]] Colour fragmentColour(Coordinates at) const {
        if constexpr (Kind == Texturing::Direct) {
            if constexpr (Flags & RASTER_MIPMAP) {
                const Texture2D::Texture& chosen = level();
                return RgbaLevel{chosen.data, chosen.uShift, chosen.vShift, chosen.uMask, chosen.vMask}.at(
                    at.u, at.v);
            }
            return _rgbaLevel.at(at.u, at.v);
        }

        Colour colour = primaryColour();
        if constexpr (Kind == Texturing::Fetched) _shading.fetch(level(), colour, at.u, at.v);
        if constexpr (Kind == Texturing::Common) COMMON_SAMPLER(level(), colour, at.u, at.v);
        return colour;
    }

    const Texture2D::Texture& level() const {
        return Flags & RASTER_MIPMAP ? *_shading.texture->levels[_at[LEVEL] >> 24 & 15] : *_shading.level;
    }

    Colour primaryColour() const {
        if constexpr (!(Flags & RASTER_SMOOTH)) return _shading.flatColour;
        return (_at[ALPHA_CHANNEL] << 8 & ALPHA_MASK) | (_at[RED_CHANNEL] & RED) |
               (_at[GREEN_CHANNEL] >> 8 & GREEN) | _at[BLUE_CHANNEL] >> 16;
    }

    template <Attribute... Which>
    void advanceOnly() {
        ((_at[Which] += _shading.gradient[Which]), ...);
    }

    template <unsigned RowFlags>
    void stepPixel() {
        advanceOnly<DEPTH>();
        if constexpr (RowFlags & RASTER_FOG) advanceOnly<FOG>();
        if constexpr (Flags & RASTER_MIPMAP) advanceOnly<LEVEL>();
        if constexpr (Flags & RASTER_SMOOTH)
            advanceOnly<RED_CHANNEL, GREEN_CHANNEL, BLUE_CHANNEL, ALPHA_CHANNEL>();
    }

    const Shading _shading;
    const RgbaLevel _rgbaLevel;
    Attributes _at{};
    Colour* _colour = nullptr;
    DepthCell* _depth = nullptr;
};

/// The loop for the low half of a flags word; null when that draws nothing. Flags that make no difference to
/// a loop share it: a level for the whole triangle needs no loop of its own, and a direct texel no vertex
/// colour.
template <Texturing Kind>
TriangleLoop triangleLoopFor(unsigned flags) {
    constexpr unsigned CODE_COUNT = Kind == Texturing::None ? RASTER_PERSPECTIVE : 2 * RASTER_MIPMAP;

    static constexpr auto LOOPS = specialisations<CODE_COUNT>([]<unsigned Code>() -> TriangleLoop {
        constexpr bool IS_DEPTH_PASS = Kind == Texturing::None && Code != 0 && Code <= RASTER_DEPTH;
        constexpr unsigned IGNORED =
            (Code & RASTER_PERSPECTIVE ? 0 : RASTER_MIPMAP) | (Kind == Texturing::Direct ? RASTER_SMOOTH : 0);

        if constexpr (Code & RASTER_COLOUR_WRITE || IS_DEPTH_PASS) {
            return ScanConverter<Span<Kind, Code & ~IGNORED>>::scanTriangle;
        } else {
            return nullptr;
        }
    });

    const unsigned code = flags & 0xFFFF;
    return code < CODE_COUNT ? LOOPS[code] : nullptr;
}

}  // namespace com::halvora::m3g
