// Vertices, strips, images and textures as plain data.
#include "tests/m3g/Scenes.h"

namespace rida::testing {
namespace {

TEST(VertexArray, KeepsAFloatCopyAndKnowsEqualVertices) {
    const auto array = byteArray(2, {5, 255, 5, 1, 5, 255, 0, 0});
    EXPECT_EQ(array->floatValues[1], -1.0F / 256);
    EXPECT_THAT(array->referenceIndices, ElementsAre(0, 1, 0, 3));

    array->set(3, 1, arrayOf<char>({5, 1}));
    EXPECT_THAT(array->referenceIndices, ElementsAre(0, 1, 0, 1));
    EXPECT_EQ(array->version, 2);

    array->set(3, 2, makeArray<char>(4));
    array->set(-1, 1, makeArray<char>(4));
    array->set(0, 2, makeArray<char>(3));
    array->set(0, 1, makeArray<short>(4));
    EXPECT_EQ(array->version, 2) << "none of these fits";
}

TEST(VertexBuffer, TakesSixteenBitValuesFromTheGameInSixtyFourths) {
    const auto array = makeReference<VertexArray>(1, 3, 2);
    array->set(0, 1, arrayOf<short>({64, -32, 0}));
    VertexBuffer vertices;
    vertices.setPositions(array, 5, floats({1, 2, 3}));
    vertices.setTexCoords(0, array, 1.0F / 64, nullptr);
    vertices.setTexCoords(1, nullptr, 9, nullptr);
    vertices.setColors(byteArray(3, {1, 2, 3, 4, 5, 6}));

    EXPECT_THAT(array->floatValues, ElementsAre(1, -0.5, 0));
    EXPECT_EQ(vertices.positionTransform().getClassification(), Transform::IDENTITY);
    EXPECT_THAT(vertices.texCoordAt(0), ElementsAre(4, -2));
    EXPECT_EQ(vertices.usableColors(), nullptr);
}

TEST(TriangleStripArray, JoinsStripsAtEvenPositionsUnderOpenGL) {
    EXPECT_FALSE(strips({0, 1, 2}, {3})->stripIndices);

    const TestHost host(Renderer::OpenGL);
    EXPECT_THAT(strips({5, 6, 7, 7, 8, 9}, {3, 3})->stripIndices.span(),
                ElementsAre(5, 6, 7, 7, 7, 7, 7, 8, 9));
    EXPECT_THAT(strips({0, 1, 2, 3}, {3})->stripIndices.span(), ElementsAre(0, 1, 2));

    TriangleStripArray implicit;
    implicit.firstIndex = 10;
    implicit.stripLengths = arrayOf({4, 3});
    implicit.update();
    EXPECT_THAT(implicit.stripIndices.span(), ElementsAre(10, 11, 12, 13, 13, 14, 14, 15, 16));
}

TEST(Image2D, StoresEachFormatInTheRenderersLayout) {
    const auto stored = [](int format) { return image(format, 1, 1, {0x40102030, 0xFFFFFFFF})->data; };

    EXPECT_THAT(stored(Image2D::ALPHA), ElementsAre(0x40));
    EXPECT_THAT(stored(Image2D::LUMINANCE), ElementsAre(0x20));
    EXPECT_THAT(stored(Image2D::LUMINANCE_ALPHA), ElementsAre(0x20, 0x40));
    EXPECT_THAT(stored(Image2D::RGB), ElementsAre(0x30, 0x20, 0x10, 0xFF));
    EXPECT_THAT(stored(Image2D::RGBA), ElementsAre(0x30, 0x20, 0x10, 0x40));

    const TestHost host(Renderer::OpenGL);
    EXPECT_THAT(stored(Image2D::RGB), ElementsAre(0x10, 0x20, 0x30, 0xFF));
    EXPECT_THAT(stored(Image2D::RGBA), ElementsAre(0x10, 0x20, 0x30, 0x40));
}

TEST(Image2D, ExpandsUnsignedPaletteIndices) {
    const auto palette = makeArray<char>(4 * 201);
    std::ranges::copy(std::array{1, 2, 3, 4}, palette.span(4 * 200, 4).begin());
    const auto picture = image(Image2D::RGBA, 1, 1);

    picture->set(arrayFrom<char>(std::array{201}), palette);
    EXPECT_FALSE(picture->hasPixels());
    picture->set(arrayFrom<char>(std::array{200}), palette);
    EXPECT_THAT(picture->data, ElementsAre(1, 2, 3, 4));
}

TEST(Texture2D, FollowsItsImage) {
    const auto first = image(Image2D::RGBA, 256, 64), second = image(Image2D::RGB, 1, 1, {0});
    auto texture = makeReference<Texture2D>(first);
    texture->setFiltering(Texture2D::FILTER_LINEAR, Texture2D::FILTER_LINEAR);
    texture->updateMipmaps();
    EXPECT_FALSE(texture->hasPixels());

    first->set(arrayOf({1}));
    const Texture2D::Texture& base = *texture->levels[0];
    EXPECT_EQ(base.data, first->data.data());
    EXPECT_EQ(std::tuple(base.uShift, base.vShift, base.uMask, base.vMask, base.packedShifts, base.rowBytes),
              std::tuple(12, 6, 0xFF, 0x3F00, 0x000C0006, 1024));

    texture->setImage(second);
    EXPECT_TRUE(first->textures.empty());
    EXPECT_EQ(texture->samplerKey, 71);
    texture->setWrapping(Texture2D::WRAP_CLAMP, Texture2D::WRAP_REPEAT);
    texture->setBlending(Texture2D::FUNC_DECAL);
    EXPECT_EQ(texture->samplerKey, 134);
    texture->setBlending(0);
    EXPECT_EQ(texture->samplerKey, 6);

    texture = nullptr;
    EXPECT_TRUE(second->textures.empty());
}

TEST(Texture2D, AveragesMipmapsAndRefreshesThemInPlace) {
    const auto picture =
        image(Image2D::ALPHA, 4, 2, {0, 1 << 24, 8 << 24, 8 << 24, 0, 1 << 24, 8 << 24, 9 << 24});
    Texture2D texture(picture);
    texture.setFiltering(Texture2D::FILTER_NEAREST, Texture2D::FILTER_NEAREST);
    texture.updateMipmaps();
    const Texture2D::Texture& half = *texture.baseLevel->next;
    EXPECT_THAT(half.storage, ElementsAre(1, 8));
    EXPECT_THAT(half.next->storage, ElementsAre(5));

    picture->set(arrayOf({40 << 24}));
    texture.updateMipmaps();
    EXPECT_THAT(half.storage, ElementsAre(11, 8));

    texture.setFiltering(Texture2D::FILTER_BASE_LEVEL, Texture2D::FILTER_NEAREST);
    EXPECT_FALSE(texture.baseLevel->next);
    EXPECT_THAT(texture.levels, ::testing::Each(texture.baseLevel.get()));
}

TEST(Texture2D, FilesLevelsByTheirSmallerSide) {
    const auto widthsFiled = [](int width, int height) {
        Texture2D texture(image(Image2D::ALPHA, width, height, {0}));
        texture.setFiltering(Texture2D::FILTER_NEAREST, Texture2D::FILTER_NEAREST);
        texture.updateMipmaps();

        std::vector<int> widths;
        for (int entry = 0; entry < 12; ++entry) widths.push_back(texture.levels[entry]->width);
        return widths;
    };

    EXPECT_THAT(widthsFiled(64, 32), ElementsAre(64, 64, 64, 64, 64, 64, 32, 16, 8, 4, 1, 64));
    EXPECT_THAT(widthsFiled(2048, 2048), ElementsAre(1024, 512, 256, 128, 64, 32, 16, 8, 4, 2, 1, 2048));
}

}  // namespace

}  // namespace rida::testing
