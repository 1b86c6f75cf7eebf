// Four pixels at a time of the commonest run: a colour modulating an RGBA texture that repeats, stepped
// straight along a row, without fog or a fragment operation. Each pixel comes out exactly as a loop of single
// pixels makes it: the same sums, wrapping round in the same way, the same products and the same cells.
#pragma once

#include <cstdint>
#include <cstring>

#include "com/halvora/m3g/rasterizer/ScanConverter.h"
#include "com/halvora/m3g/rasterizer/Texels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace com::halvora::m3g {

/// A run of pixels, from its first: the cells, the attributes and the texture coordinates.
struct ModulatedRun {
    Colour* colour;
    DepthCell* depth;
    Attributes& at;  ///< of the depth and, if smooth, the four channels
    const Attributes& gradient;
    int u, v;
    int uStep, vStep;
    Colour flatColour;  ///< of a run that is not smooth
    RgbaLevel level;
};

/// The modes of a run.
struct QuadModes {
    bool testsDepth;
    bool writesDepth;
    bool isSmooth;
};

#if defined(__SSE2__)

namespace quads {

/// A value in four lanes, a pixel apart, and its step over four pixels. Sums wrap round as the single
/// pixel's.
struct Lanes {
    Lanes(int first, int perPixel)
        : value(_mm_setr_epi32(first, first + perPixel, first + 2 * perPixel, first + 3 * perPixel)),
          step(_mm_set1_epi32(4 * perPixel)) {}

    void advance() { value = _mm_add_epi32(value, step); }

    __m128i value;
    __m128i step;
};

inline __m128i masked(__m128i value, Colour mask) {
    return _mm_and_si128(value, _mm_set1_epi32(static_cast<int>(mask)));
}

/// The lanes of `inside` where `mask` is set, and of `outside` elsewhere.
inline __m128i select(__m128i mask, __m128i inside, __m128i outside) {
    return _mm_or_si128(_mm_and_si128(mask, inside), _mm_andnot_si128(mask, outside));
}

/// Where each pixel's depth, the upper half of `depth`, is at least the stored one.
inline __m128i passDepthTest(__m128i depth, __m128i storedDepths) {
    const __m128i stored = _mm_srai_epi32(_mm_unpacklo_epi16(storedDepths, storedDepths), 16);
    return _mm_xor_si128(_mm_cmpgt_epi32(stored, depth), _mm_set1_epi32(-1));
}

/// The colour packed from its 8.16 channels as the single pixel's loop packs it, sign bits and all.
inline __m128i packedColour(const Lanes& alpha, const Lanes& red, const Lanes& green, const Lanes& blue) {
    return _mm_or_si128(
        _mm_or_si128(masked(_mm_slli_epi32(alpha.value, 8), ALPHA_MASK), masked(red.value, RED)),
        _mm_or_si128(masked(_mm_srai_epi32(green.value, 8), GREEN), _mm_srai_epi32(blue.value, 16)));
}

/// The texels at four pairs of coordinates of a level that repeats.
inline __m128i texelsAt(const RgbaLevel& level, __m128i u, __m128i v) {
    alignas(16) std::int32_t index[4];
    const auto part = [](__m128i coordinate, int shift, int mask) {
        return _mm_and_si128(_mm_sra_epi32(coordinate, _mm_cvtsi32_si128(shift)), _mm_set1_epi32(mask));
    };
    _mm_store_si128(reinterpret_cast<__m128i*>(index),
                    _mm_or_si128(part(u, level.uShift, level.uMask), part(v, level.vShift, level.vMask)));

    const auto texel = [&](int lane) {
        std::int32_t word;
        std::memcpy(&word, level.data + std::ptrdiff_t{index[lane]} * sizeof word, sizeof word);
        return word;
    };
    return _mm_setr_epi32(texel(0), texel(1), texel(2), texel(3));
}

/// Each channel times the texel's, over 256: no product leaves its sixteen bits.
inline __m128i modulated(__m128i fragment, __m128i texels) {
    const __m128i zero = _mm_setzero_si128();
    const auto half = [&](auto unpack) {
        return _mm_srli_epi16(_mm_mullo_epi16(unpack(fragment, zero), unpack(texels, zero)), 8);
    };
    return _mm_packus_epi16(half([](__m128i a, __m128i b) { return _mm_unpacklo_epi8(a, b); }),
                            half([](__m128i a, __m128i b) { return _mm_unpackhi_epi8(a, b); }));
}

}  // namespace quads

/// Draws the pixels of whole quads, the first `count / 4 * 4`, and steps everything in `run` past them.
/// Answers how many pixels it drew.
template <QuadModes Modes>
int drawModulatedQuads(ModulatedRun& run, int count) {
    using namespace quads;
    const int quadCount = count / 4;
    if (quadCount == 0) return 0;

    const auto channel = [&](Attribute which) { return Lanes(run.at[which], run.gradient[which]); };
    Lanes depth = channel(DEPTH), red = channel(RED_CHANNEL), green = channel(GREEN_CHANNEL);
    Lanes blue = channel(BLUE_CHANNEL), alpha = channel(ALPHA_CHANNEL);
    Lanes u(run.u, run.uStep), v(run.v, run.vStep);
    const __m128i flat = _mm_set1_epi32(static_cast<int>(run.flatColour));
    const RgbaLevel level = run.level;  // a copy, which the stores cannot be taken to change

    Colour* colourCell = run.colour;
    DepthCell* depthCell = run.depth;
    for (int quad = 0; quad < quadCount; ++quad, colourCell += 4, depthCell += 4) {
        auto* colourCells = reinterpret_cast<__m128i*>(colourCell);
        auto* depthCells = reinterpret_cast<__m128i*>(depthCell);
        const __m128i z = _mm_srai_epi32(depth.value, 16);
        const __m128i storedDepths = Modes.testsDepth ? _mm_loadl_epi64(depthCells) : _mm_setzero_si128();
        const __m128i passes = Modes.testsDepth ? passDepthTest(z, storedDepths) : _mm_set1_epi32(-1);

        if (!Modes.testsDepth || _mm_movemask_epi8(passes) != 0) {
            const __m128i fragment = Modes.isSmooth ? packedColour(alpha, red, green, blue) : flat;
            const __m128i colour = modulated(fragment, texelsAt(level, u.value, v.value));
            _mm_storeu_si128(colourCells, select(passes, colour, _mm_loadu_si128(colourCells)));

            if constexpr (Modes.writesDepth) {
                // An upper half always fits a cell, so packing it never saturates.
                const __m128i zero = _mm_setzero_si128();
                _mm_storel_epi64(depthCells, select(_mm_packs_epi32(passes, zero), _mm_packs_epi32(z, zero),
                                                    storedDepths));
            }
        }

        depth.advance();
        u.advance();
        v.advance();
        if constexpr (Modes.isSmooth) {
            red.advance();
            green.advance();
            blue.advance();
            alpha.advance();
        }
    }

    const int drawn = 4 * quadCount;
    run.colour += drawn;
    run.depth += drawn;
    advance<1U << DEPTH>(run.at, run.gradient, drawn);
    if constexpr (Modes.isSmooth) {
        advance<1U << RED_CHANNEL | 1U << GREEN_CHANNEL | 1U << BLUE_CHANNEL | 1U << ALPHA_CHANNEL>(
            run.at, run.gradient, drawn);
    }
    run.u += drawn * run.uStep;
    run.v += drawn * run.vStep;
    return drawn;
}

#else

/// Without four lanes, the loop of single pixels draws them all.
template <QuadModes Modes>
int drawModulatedQuads(ModulatedRun& /*run*/, int /*count*/) {
    return 0;
}

#endif

}  // namespace com::halvora::m3g
