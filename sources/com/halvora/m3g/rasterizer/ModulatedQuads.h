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

/// Draws the pixels of whole quads, the first `count / 4 * 4`, and steps everything in `run` past them.
/// Answers how many pixels it drew.
template <QuadModes Modes>
int drawModulatedQuads(ModulatedRun& run, int count) {
    const int quads = count / 4;
    if (quads == 0) return 0;

    // Four lanes from one value and its step, and the step over four of them.
    const auto lanes = [](int first, int step) {
        return _mm_setr_epi32(first, first + step, first + 2 * step, first + 3 * step);
    };
    const auto steps = [](int step) { return _mm_set1_epi32(4 * step); };
    const auto channelLanes = [&](Attribute channel) {
        return lanes(run.at[channel], run.gradient[channel]);
    };

    __m128i depth = lanes(run.at[DEPTH], run.gradient[DEPTH]);
    __m128i red = channelLanes(RED_CHANNEL), green = channelLanes(GREEN_CHANNEL);
    __m128i blue = channelLanes(BLUE_CHANNEL), alpha = channelLanes(ALPHA_CHANNEL);
    __m128i u = lanes(run.u, run.uStep), v = lanes(run.v, run.vStep);
    const __m128i depthStep = steps(run.gradient[DEPTH]);
    const __m128i redStep = steps(run.gradient[RED_CHANNEL]), greenStep = steps(run.gradient[GREEN_CHANNEL]);
    const __m128i blueStep = steps(run.gradient[BLUE_CHANNEL]),
                  alphaStep = steps(run.gradient[ALPHA_CHANNEL]);
    const __m128i uStep = steps(run.uStep), vStep = steps(run.vStep);

    const __m128i uShift = _mm_cvtsi32_si128(run.level.uShift), vShift = _mm_cvtsi32_si128(run.level.vShift);
    const __m128i uMask = _mm_set1_epi32(run.level.uMask), vMask = _mm_set1_epi32(run.level.vMask);
    const __m128i zero = _mm_setzero_si128();
    const __m128i flat = _mm_set1_epi32(static_cast<int>(run.flatColour));
    const auto masked = [](__m128i value, unsigned mask) {
        return _mm_and_si128(value, _mm_set1_epi32(static_cast<int>(mask)));
    };
    // The next four depth cells, eight bytes on.
    const auto next = [](__m128i* cells) {
        return reinterpret_cast<__m128i*>(reinterpret_cast<DepthCell*>(cells) + 4);
    };
    const auto select = [](__m128i mask, __m128i inside, __m128i outside) {
        return _mm_or_si128(_mm_and_si128(mask, inside), _mm_andnot_si128(mask, outside));
    };

    auto* colourCells = reinterpret_cast<__m128i*>(run.colour);
    auto* depthCells = reinterpret_cast<__m128i*>(run.depth);
    for (int quad = 0; quad < quads; ++quad, ++colourCells, depthCells = next(depthCells)) {
        const __m128i z = _mm_srai_epi32(depth, 16);
        const __m128i storedDepths = Modes.testsDepth ? _mm_loadl_epi64(depthCells) : zero;
        __m128i passes = _mm_cmpeq_epi32(zero, zero);
        if constexpr (Modes.testsDepth) {
            const __m128i stored = _mm_srai_epi32(_mm_unpacklo_epi16(storedDepths, storedDepths), 16);
            passes = _mm_andnot_si128(_mm_cmpgt_epi32(stored, z), passes);
        }

        if (!Modes.testsDepth || _mm_movemask_epi8(passes) != 0) {
            // The colour packed as the single pixel's loop packs it, sign bits and all.
            const __m128i fragment =
                Modes.isSmooth
                    ? _mm_or_si128(
                          _mm_or_si128(masked(_mm_slli_epi32(alpha, 8), ALPHA_MASK), masked(red, 0xFF0000)),
                          _mm_or_si128(masked(_mm_srai_epi32(green, 8), GREEN), _mm_srai_epi32(blue, 16)))
                    : flat;

            alignas(16) std::int32_t index[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(index),
                            _mm_or_si128(_mm_and_si128(_mm_sra_epi32(u, uShift), uMask),
                                         _mm_and_si128(_mm_sra_epi32(v, vShift), vMask)));
            const auto texel = [&](int lane) {
                std::int32_t word;
                std::memcpy(&word, run.level.data + std::ptrdiff_t{index[lane]} * sizeof word, sizeof word);
                return word;
            };
            const __m128i texels = _mm_setr_epi32(texel(0), texel(1), texel(2), texel(3));

            // Each channel times the texel's, over 256: no product leaves its sixteen bits.
            const __m128i low = _mm_srli_epi16(
                _mm_mullo_epi16(_mm_unpacklo_epi8(fragment, zero), _mm_unpacklo_epi8(texels, zero)), 8);
            const __m128i high = _mm_srli_epi16(
                _mm_mullo_epi16(_mm_unpackhi_epi8(fragment, zero), _mm_unpackhi_epi8(texels, zero)), 8);
            const __m128i colour = _mm_packus_epi16(low, high);
            _mm_storeu_si128(colourCells, select(passes, colour, _mm_loadu_si128(colourCells)));

            if constexpr (Modes.writesDepth) {
                // An upper half always fits a cell, so packing it never saturates.
                const __m128i halves = _mm_packs_epi32(z, zero);
                const __m128i kept = _mm_packs_epi32(passes, zero);
                _mm_storel_epi64(depthCells, select(kept, halves, storedDepths));
            }
        }

        depth = _mm_add_epi32(depth, depthStep);
        u = _mm_add_epi32(u, uStep);
        v = _mm_add_epi32(v, vStep);
        if constexpr (Modes.isSmooth) {
            red = _mm_add_epi32(red, redStep);
            green = _mm_add_epi32(green, greenStep);
            blue = _mm_add_epi32(blue, blueStep);
            alpha = _mm_add_epi32(alpha, alphaStep);
        }
    }

    const int drawn = 4 * quads;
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
