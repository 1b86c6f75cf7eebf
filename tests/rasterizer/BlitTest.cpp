// The scaled copy that draws sprites and backgrounds.
#include <random>

#include "tests/rasterizer/Canvas.h"

namespace rida::testing {
namespace {

using Rect = SoftRasterizer::Rect;

class Blit : public ::testing::Test {
    TestHost _host;
};

TEST_F(Blit, StretchesCropsMirrorsAndClips) {
    const struct {
        Rect place, crop;
        std::vector<std::string> picture;
    } cases[] = {
        {{-1, 0, 4, 4}, {0, 0, 2, 2}, {"011..", "011..", "233.."}},
        {{0, 1, 8, 2}, {0, 0, 4, 2}, {".....", "0011.", "2233."}},
        {{3, -1, 4, 2}, {0, 0, 2, 2}, {"...22", ".....", "....."}},
        {{1, 0, 2, 2}, {0, 0, -2, -2}, {".32..", ".10..", "....."}},
        {{0, 0, 2, 1}, {1, 1, 1, 1}, {"33...", ".....", "....."}},
        {{0, 0, 4, 2}, {-1, 0, 4, 2}, {".01..", ".23..", "....."}},
        {{0, 0, 4, 2}, {0, 0, 0, 2}, {".....", ".....", "....."}},
        {{0, 0, 4, 0}, {0, 0, 2, 2}, {".....", ".....", "....."}},
    };
    for (const auto& [place, crop, picture] : cases) {
        Canvas canvas(5, 3);
        SoftRasterizer::blitImage(canvas.target(), place, 0, 0, {.flags = PLAIN}, *numberedImage(2, 2), crop);
        EXPECT_EQ(canvas.picture(), picture);
    }
}

TEST_F(Blit, ConvertsEachFormat) {
    for (const auto& [format, expected] : {std::pair(Image2D::ALPHA, 0x10FFFFFFU),
                                           {Image2D::LUMINANCE, 0xFF101010U},
                                           {Image2D::LUMINANCE_ALPHA, 0x20101010U},
                                           {Image2D::RGB, 0xFF302010U},
                                           {Image2D::RGBA, 0x40302010U}}) {
        const auto picture = image(format, 1, 1);
        picture->data = {0x10, 0x20, 0x30, 0x40};

        Canvas canvas(1, 1);
        SoftRasterizer::blitImage(canvas.target(), {0, 0, 1, 1}, 0, 0, {.flags = PLAIN}, *picture,
                                  {0, 0, 1, 1});
        EXPECT_EQ(canvas.at(0, 0), expected);
    }
}

TEST_F(Blit, TestsDepthFogsAndBlends) {
    constexpr Colour SOURCE = 0x80C08040;
    constexpr unsigned ALPHA_TEST = RASTER_ALPHA_TEST | RASTER_FRAGMENT_OP;
    const struct {
        unsigned flags, alphaRef;
        DepthCell depthBefore;
        Colour colour;
        DepthCell depth;
    } cases[] = {
        {PLAIN | RASTER_DEPTH, 0, 4096, SOURCE, 4097},
        {PLAIN | RASTER_DEPTH, 0, 4097, Canvas::BLANK, 4097},
        {PLAIN | RASTER_DEPTH_WRITE, 0, 5000, SOURCE, 4097},
        {PLAIN | RASTER_FOG, 0, 0, 0x8060409F, 0},
        {RASTER_RGB_WRITE, 0, 0, 0x12C08040, 0},
        {RASTER_RGB_WRITE | blending(Blend::Alpha), 0, 0, 0x127A6B5C, 0},
        {RASTER_DEPTH, 0, 0, Canvas::BLANK, 4097},
        {RASTER_DEPTH | blending(Blend::Alpha), 0, 0, Canvas::BLANK, 4097},
        {RASTER_DEPTH | ALPHA_TEST, 0x80, 0, Canvas::BLANK, 4097},
        {RASTER_DEPTH | ALPHA_TEST, 0x81, 0, Canvas::BLANK, 0},
        {RASTER_DEPTH_TEST | ALPHA_TEST, 0x80, 0, Canvas::BLANK, 0},
    };
    for (const auto& [flags, alphaRef, depthBefore, colour, depth] : cases) {
        SCOPED_TRACE(flags);
        Canvas canvas(1, 1);
        canvas.depthAt(0, 0) = depthBefore;
        SoftRasterizer::blitImage(
            canvas.target(), {0, 0, 1, 1}, 4 * 4096, 0x8000,
            {.flags = flags, .alphaRef = alphaRef, .depthOffset = 0x10000, .fogColour = 0xFF},
            *image(Image2D::RGBA, 1, 1, {SOURCE}), {0, 0, 1, 1});
        EXPECT_EQ(canvas.at(0, 0), colour);
        EXPECT_EQ(canvas.depthAt(0, 0), depth);
    }
}

// Each format has a loop of its own for every choice of depth, fog and operation.
TEST_F(Blit, EveryFormatDrawsAsItsColoursWouldUnderEveryState) {
    const std::pair<int, Colour> formats[] = {{Image2D::ALPHA, 0x10FFFFFF},
                                              {Image2D::LUMINANCE, 0xFF101010},
                                              {Image2D::LUMINANCE_ALPHA, 0x20101010},
                                              {Image2D::RGB, 0xFF302010}};
    const auto draw = [](const Image2D& picture, unsigned flags) {
        Canvas canvas(2, 1);
        canvas.depthAt(0, 0) = 4096;
        canvas.depthAt(1, 0) = 4098;
        SoftRasterizer::blitImage(
            canvas.target(), {0, 0, 2, 1}, 4 * 4096, 0x8000,
            {.flags = flags, .alphaRef = 0x18, .depthOffset = 0x10000, .fogColour = 0xFF}, picture,
            {0, 0, 1, 1});
        return canvas;
    };

    int drawn = 0, hidden = 0, states = 0;
    for (const auto& [format, colour] : formats) {
        const auto picture = image(format, 1, 1);
        picture->data = {0x10, 0x20, 0x30, 0x40};
        const auto same = image(Image2D::RGBA, 1, 1, {colour});

        for (const unsigned depth : {0U, RASTER_DEPTH_TEST, RASTER_DEPTH_WRITE, RASTER_DEPTH})
            for (const unsigned fog : {0U, RASTER_FOG})
                for (const unsigned channels :
                     {0U, RASTER_RGB_WRITE, RASTER_ALPHA_WRITE, RASTER_ALL_CHANNELS})
                    for (const unsigned test : {0U, RASTER_ALPHA_TEST | RASTER_FRAGMENT_OP})
                        for (int blend = 0; blend <= static_cast<int>(Blend::ModulateX2); ++blend) {
                            const unsigned flags = depth | fog | channels | test | blending(Blend{blend});
                            Canvas canvas = draw(*picture, flags);
                            EXPECT_TRUE(canvas == draw(*same, flags)) << format << " " << std::hex << flags;
                            drawn += canvas.at(0, 0) != Canvas::BLANK;
                            hidden += canvas.at(1, 0) == Canvas::BLANK;
                            ++states;
                        }
    }
    // Some states write no colour, and the depth test keeps the second pixel in some of the others.
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, states);
    EXPECT_GT(hidden, states - drawn);
    EXPECT_LT(hidden, states);
}

TEST_F(Blit, StaysInsideTheTargetAndTheImageWhateverItIsGiven) {
    std::mt19937 random;
    const auto any = [&]() -> int {
        if (random() % 4 != 0) return static_cast<int>(random() % 24) - 6;
        return random() % 2 ? static_cast<int>(random()) >> random() % 32
                            : INT32_MAX + static_cast<int>(random() % 2);
    };
    const auto picture = numberedImage(5, 3);

    Canvas canvas(11, 7);
    for (int i = 0; i < 100'000; ++i) {
        const unsigned flags = random() % 256 | random() % 44 << 16;
        SoftRasterizer::blitImage(canvas.target(), {any(), any(), any(), any()}, any(), any(),
                                  {.flags = flags}, *picture, {any(), any(), any(), any()});
    }
    EXPECT_TRUE(canvas.isMarginUntouched());
    EXPECT_NE(canvas.at(10, 6), Canvas::BLANK);
}

}  // namespace
}  // namespace rida::testing
