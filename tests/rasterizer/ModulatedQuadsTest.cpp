#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "com/halvora/m3g/rasterizer/ColourMath.h"
#include "com/halvora/m3g/rasterizer/ModulatedQuads.h"

namespace rida::testing {
namespace {

using namespace com::halvora::m3g;

/// A run as the loop of single pixels draws it, to hold the quads against.
struct Cells {
    std::vector<Colour> colours;
    std::vector<DepthCell> depths;
    bool operator==(const Cells&) const = default;
};

constexpr int TEXTURE_SIDE = 8;  // 2^3 texels a side
constexpr int U_SHIFT = 17, V_SHIFT = 14;
constexpr int U_MASK = TEXTURE_SIDE - 1, V_MASK = U_MASK * TEXTURE_SIDE;

struct Case {
    Attributes at{};
    Attributes gradient{};
    int u, v, uStep, vStep;
    Colour flatColour;
};

template <QuadModes Modes>
void drawPixelByPixel(Cells& cells, Case run, const std::vector<Colour>& texels, int count) {
    for (int i = 0; i < count; ++i) {
        const int z = run.at[DEPTH] >> 16;
        if (!Modes.testsDepth || z >= cells.depths[i]) {
            const Colour fragment = Modes.isSmooth ? (run.at[ALPHA_CHANNEL] << 8 & ALPHA_MASK) |
                                                         (run.at[RED_CHANNEL] & 0xFF0000) |
                                                         (run.at[GREEN_CHANNEL] >> 8 & GREEN) |
                                                         run.at[BLUE_CHANNEL] >> 16
                                                   : run.flatColour;
            const int index = (run.u >> U_SHIFT & U_MASK) | (run.v >> V_SHIFT & V_MASK);
            cells.colours[i] = product(fragment, texels[index]);
            if (Modes.writesDepth) cells.depths[i] = static_cast<DepthCell>(z);
        }
        for (const int attribute : {DEPTH, RED_CHANNEL, GREEN_CHANNEL, BLUE_CHANNEL, ALPHA_CHANNEL})
            run.at[attribute] += run.gradient[attribute];
        run.u += run.uStep;
        run.v += run.vStep;
    }
}

template <QuadModes Modes>
void expectSameAsSinglePixels(std::mt19937& random) {
    const auto any = [&](int least, int most) { return std::uniform_int_distribution(least, most)(random); };
    std::vector<Colour> texels(TEXTURE_SIDE * TEXTURE_SIDE);
    for (Colour& texel : texels) texel = static_cast<Colour>(random());

    for (int trial = 0; trial < 300; ++trial) {
        const int count = any(0, 23);
        Case run{};
        // Channels that stray below 0 or above 255, and depths that tie with the cells, wrap or overflow.
        run.at[DEPTH] = any(-0x7FFF0000, 0x7FFF0000);
        run.gradient[DEPTH] = any(-0x40000, 0x40000) * (trial % 3);
        for (const int channel : {RED_CHANNEL, GREEN_CHANNEL, BLUE_CHANNEL, ALPHA_CHANNEL}) {
            run.at[channel] = any(-0x20000, 0x1200000);
            run.gradient[channel] = any(-0x30000, 0x30000);
        }
        run.u = static_cast<int>(random());
        run.v = static_cast<int>(random());
        run.uStep = any(-0x40000, 0x40000);
        run.vStep = any(-0x40000, 0x40000);
        run.flatColour = static_cast<Colour>(random());

        Cells expected{std::vector<Colour>(count), std::vector<DepthCell>(count)};
        for (int i = 0; i < count; ++i) {
            expected.colours[i] = static_cast<Colour>(random());
            expected.depths[i] = static_cast<DepthCell>(i % 2 ? run.at[DEPTH] >> 16 : any(-32768, 32767));
        }
        Cells drawn = expected;
        drawPixelByPixel<Modes>(expected, run, texels, count);

        Attributes at = run.at;
        ModulatedRun quads{
            drawn.colours.data(),
            drawn.depths.data(),
            at,
            run.gradient,
            run.u,
            run.v,
            run.uStep,
            run.vStep,
            run.flatColour,
            {reinterpret_cast<const std::uint8_t*>(texels.data()), U_SHIFT, V_SHIFT, U_MASK, V_MASK}};
        const int done = drawModulatedQuads<Modes>(quads, count);

        // The rest of the run goes on from where the quads left it.
        Case rest = run;
        rest.at = at;
        rest.u = quads.u;
        rest.v = quads.v;
        Cells tail{std::vector<Colour>(drawn.colours.begin() + done, drawn.colours.end()),
                   std::vector<DepthCell>(drawn.depths.begin() + done, drawn.depths.end())};
        drawPixelByPixel<Modes>(tail, rest, texels, count - done);
        std::ranges::copy(tail.colours, drawn.colours.begin() + done);
        std::ranges::copy(tail.depths, drawn.depths.begin() + done);

        ASSERT_EQ(drawn, expected) << "trial " << trial << ", " << count << " pixels";
        ASSERT_EQ(quads.colour, drawn.colours.data() + done);
        ASSERT_EQ(quads.depth, drawn.depths.data() + done);
#if defined(__SSE2__)
        ASSERT_EQ(done, count / 4 * 4);
#endif
    }
}

TEST(ModulatedQuads, DrawEveryPixelAsTheLoopOfSinglePixelsDoes) {
    std::mt19937 random(11);
    expectSameAsSinglePixels<QuadModes{.testsDepth = true, .writesDepth = true, .isSmooth = true}>(random);
    expectSameAsSinglePixels<QuadModes{.testsDepth = true, .writesDepth = false, .isSmooth = true}>(random);
    expectSameAsSinglePixels<QuadModes{.testsDepth = false, .writesDepth = true, .isSmooth = true}>(random);
    expectSameAsSinglePixels<QuadModes{.testsDepth = true, .writesDepth = true, .isSmooth = false}>(random);
    expectSameAsSinglePixels<QuadModes{.testsDepth = false, .writesDepth = false, .isSmooth = false}>(random);
}

}  // namespace
}  // namespace rida::testing
