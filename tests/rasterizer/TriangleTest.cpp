// The three triangle rasterizers, on vertices that are already on the screen.
#include <random>

#include "tests/rasterizer/Canvas.h"

namespace rida::testing {
namespace {

using Vertex = VertexBuffer::Vertex;
using Triangle = std::array<Vertex, 3>;

constexpr int ONE = 0x10000;

/// At a depth of 4, which is stored as 4096.
Vertex at(int x, int y, int s = 0, int t = 0) {
    return {.z = 4 * 4096, .w = 1, .screenX = x * 16, .screenY = y * 16, .fog = ONE, .s = s, .t = t};
}

/// Its first row is `size` pixels long, and spans the texture once.
Triangle corner(int size) {
    return {at(0, 0), at(size, 0, ONE, 0), at(0, size, 0, ONE)};
}

enum class Rasterizer { Untextured, Textured, ReplaceRepeat };
constexpr std::array TEXTURED{Rasterizer::Textured, Rasterizer::ReplaceRepeat};
constexpr std::array ALL{Rasterizer::Untextured, Rasterizer::Textured, Rasterizer::ReplaceRepeat};

class Triangles : public ::testing::Test {
protected:
    Triangles() { _texture->setBlending(Texture2D::FUNC_REPLACE); }

    void draw(Canvas& canvas, const Triangle& triangle, const RasterState& state,
              Rasterizer rasterizer = Rasterizer::Untextured) {
        const auto& [a, b, c] = triangle;
        if (rasterizer == Rasterizer::Untextured) {
            SoftRasterizer::rasterizeUntextured(canvas.target(), a, b, c, state);
        } else if (rasterizer == Rasterizer::Textured) {
            SoftRasterizer::rasterizeTextured(canvas.target(), a, b, c, state, *_texture);
        } else {
            SoftRasterizer::rasterizeTexturedReplaceRepeat(canvas.target(), a, b, c, state, *_texture);
        }
    }

    TestHost _host;
    Reference<Texture2D> _texture = makeReference<Texture2D>(numberedImage(4, 4));
};

TEST_F(Triangles, CoverTheSamePixelsInAnyOrderAndNeverTheLastRow) {
    const std::pair<Triangle, std::vector<std::string>> cases[] = {
        {corner(4), {"1111..", "111...", "11....", "1.....", "......"}},
        {{at(3, 0), at(1, 2), at(5, 4)}, {"......", "..1...", ".111..", "...1..", "......"}},
        {{at(-8, -8), at(24, -8), at(-8, 24)}, {"111111", "111111", "111111", "111111", "......"}},
        {{at(-2, -2), at(6, -2), at(-2, 6)}, {"1111..", "111...", "11....", "1.....", "......"}},
        {{at(0, 1), at(3, 1), at(5, 1)}, std::vector<std::string>(5, "......")},
        {{at(0, 0), at(2, 2), at(4, 4)}, std::vector<std::string>(5, "......")},
    };
    for (const auto& [triangle, picture] : cases) {
        std::array order{0, 1, 2};
        do {
            Canvas canvas(6, 5);
            draw(canvas, {triangle[order[0]], triangle[order[1]], triangle[order[2]]},
                 {.flags = PLAIN, .flatColour = 1});
            EXPECT_EQ(canvas.picture(), picture);
        } while (std::ranges::next_permutation(order).found);
    }
}

TEST_F(Triangles, EveryLoopTestsDepthFogsAndWritesAsItsFlagsSay) {
    constexpr Colour FRAGMENT = 0x80C08040;
    _texture->setImage(image(Image2D::RGBA, 1, 1, {FRAGMENT}));
    Triangle triangle = corner(4);
    for (Vertex& vertex : triangle) {
        vertex.argb = FRAGMENT;
        vertex.fog = ONE / 2;
    }

    for (const Rasterizer rasterizer : ALL) {
        const bool isTextured = rasterizer != Rasterizer::Untextured;
        for (unsigned code = 0; code <= 0x100; ++code) {
            SCOPED_TRACE(::testing::Message() << "rasterizer " << int(rasterizer) << ", code " << code);
            Canvas canvas(4, 2);
            canvas.depthAt(1, 0) = 4096;
            canvas.depthAt(2, 0) = 4097;
            const Colour flatColour = isTextured || code & RASTER_SMOOTH ? 0 : FRAGMENT;
            draw(canvas, triangle,
                 {.flags = code | RASTER_RGB_WRITE, .fogColour = 0xFF0000FF, .flatColour = flatColour},
                 rasterizer);

            const bool paints = code & RASTER_COLOUR_WRITE && code < (isTextured ? 0x100 : 0x40);
            const bool storesDepth = code & RASTER_DEPTH_WRITE && (paints || (!isTextured && code < 4));
            const Colour fogged = code & RASTER_FOG ? 0x8060409F : FRAGMENT;
            const Colour written = code & RASTER_FRAGMENT_OP ? 0x12000000 | (fogged & 0xFFFFFF) : fogged;
            for (const auto& [x, depthBefore] : {std::pair(0, 0), {1, 4096}, {2, 4097}, {3, 0}}) {
                const bool passes = x != 2 || !(code & RASTER_DEPTH_TEST);
                ASSERT_EQ(canvas.at(x, 0), paints && passes ? written : Canvas::BLANK);
                ASSERT_EQ(canvas.depthAt(x, 0), storesDepth && passes ? 4096 : depthBefore);
            }
        }
    }
}

TEST_F(Triangles, InterpolateColourAndDepthAlsoAcrossTheClippedEdges) {
    // A row's gradient is taken over its width and one more pixel: 16 here.
    Triangle triangle{at(-4, -2), at(11, -2), at(-4, 14)};
    triangle[1].argb = 0x80F00000;
    triangle[2].argb = 0x0000A040;
    triangle[1].z = 2 * 4096;

    Canvas canvas(8, 8);
    draw(canvas, triangle, {.flags = PLAIN | RASTER_SMOOTH | RASTER_DEPTH, .depthOffset = -5 * ONE});
    EXPECT_EQ(canvas.at(0, 0), 0x203C1408U);
    EXPECT_EQ(canvas.at(4, 2), 0x40782810U);
    EXPECT_EQ(canvas.depthAt(4, 2), 4096 + 2048 - 5);
}

TEST_F(Triangles, MapATextureAndRepeatItBelowZero) {
    const Triangle triangle{at(0, 0, -ONE / 2, -ONE / 4), at(7, 0, 3 * ONE / 2, -ONE / 4),
                            at(0, 8, -ONE / 2, 7 * ONE / 4)};
    for (const Rasterizer rasterizer : TEXTURED) {
        Canvas canvas(8, 4);
        draw(canvas, triangle, {.flags = PLAIN}, rasterizer);
        EXPECT_THAT(canvas.picture(), ElementsAre("efcdefc.", "230123..", "67456...", "........"));
    }
}

TEST_F(Triangles, FollowThePerspectiveNearAndFar) {
    _texture->setImage(numberedImage(256, 1));
    for (const Rasterizer rasterizer : TEXTURED) {
        for (const int depth : {1, 4, 100}) {
            Triangle triangle = corner(63);
            for (Vertex& vertex : triangle) vertex.z = depth * 4096;
            triangle[1].z *= 2;

            // Three whole segments, and five pixels.
            Canvas canvas(53, 2);
            draw(canvas, triangle, {.flags = PLAIN | RASTER_PERSPECTIVE}, rasterizer);
            for (const int x : {0, 16, 32, 48, 52})
                EXPECT_NEAR(canvas.at(x, 0) & 0xFF, 256.0 * x / (128 - x), 1.5)
                    << "depth " << depth << ", x " << x;
        }
    }
}

TEST_F(Triangles, ChooseTheMipmapByTheirScale) {
    _texture->setImage(image(Image2D::RGBA, 256, 256, std::vector<Colour>(256 * 256, 256)));
    _texture->setFiltering(Texture2D::FILTER_NEAREST, Texture2D::FILTER_NEAREST);
    _texture->updateMipmaps();
    for (auto* level = _texture->baseLevel->next.get(); level; level = level->next.get()) {
        for (std::size_t i = 0; i < level->storage.size(); ++i)
            level->storage[i] = i % 4 == 0 ? level->width : 0;
    }

    for (const Rasterizer rasterizer : TEXTURED) {
        for (const unsigned flags : {PLAIN, PLAIN | RASTER_PERSPECTIVE}) {
            for (const auto& [size, side] :
                 {std::pair(512, 256U), {256, 256U}, {128, 128U}, {64, 64U}, {16, 8U}}) {
                Canvas canvas(2, 2);
                draw(canvas, corner(size), {.flags = flags | RASTER_MIPMAP}, rasterizer);
                EXPECT_EQ(canvas.at(1, 0), side) << size << " pixels";

                draw(canvas, corner(size), {.flags = flags}, rasterizer);
                EXPECT_EQ(canvas.at(1, 0), 256U);
            }
        }
    }
}

TEST_F(Triangles, DrawNothingWithATextureThatCannotBeRead) {
    const auto tooLarge = image(Image2D::RGBA, 2048, 1024);
    tooLarge->allocatePixels();
    _texture->setBlending(Texture2D::FUNC_DECAL);

    for (const auto& picture :
         {Reference<Image2D>(), image(Image2D::RGBA, 2, 2), tooLarge, image(Image2D::ALPHA, 1, 1, {1})}) {
        _texture->setImage(picture);
        Canvas canvas(4, 4);
        for (const Rasterizer rasterizer : TEXTURED)
            draw(canvas, corner(4), {.flags = PLAIN | RASTER_DEPTH}, rasterizer);
        EXPECT_TRUE(canvas == Canvas(4, 4));
    }
}

TEST_F(Triangles, StayInsideTheTargetWhateverTheyHold) {
    std::mt19937 random;
    const auto any = [&]() -> int {
        constexpr int EXTREMES[] = {0, -1, -4096, INT32_MIN, INT32_MAX};
        return random() % 8 == 0 ? EXTREMES[random() % 5] : static_cast<int>(random()) >> random() % 32;
    };
    const auto coordinate = [&] {
        return random() % 4 == 0 ? any() : static_cast<int>(random() % 900) - 150;
    };
    _texture->setImage(numberedImage(16, 4));
    _texture->setFiltering(Texture2D::FILTER_NEAREST, Texture2D::FILTER_NEAREST);
    _texture->updateMipmaps();

    Canvas canvas(37, 23);
    for (int i = 0; i < 100'000; ++i) {
        Triangle triangle;
        for (Vertex& vertex : triangle) {
            vertex = {.argb = Colour(any()),
                      .z = any(),
                      .screenX = coordinate(),
                      .screenY = coordinate(),
                      .fog = any(),
                      .s = any(),
                      .t = any()};
        }
        const unsigned flags = random() % 256 | random() % 44 << 16;
        draw(canvas, triangle, {flags, 128, unsigned(any()), any(), Colour(any()), Colour(any())},
             ALL[i % 3]);
    }
    EXPECT_TRUE(canvas.isMarginUntouched());
    EXPECT_NE(canvas.at(36, 21), Canvas::BLANK);
}

}  // namespace
}  // namespace rida::testing
