// Loading, recolouring and drawing outfits.
#include <zlib.h>

#include "defaultpkg/framework/drawing/OutfitLoader.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"
#include "defaultpkg/framework/resources/Resources.h"
#include "javax/microedition/lcdui/game/Sprite.h"
#include "tests/framework/painting/PaintingTest.h"

namespace rida::testing {
namespace {

using javax::microedition::lcdui::game::Sprite;
using Colors = std::vector<int>;

constexpr int OWN = OutfitFiles::OWN_PALETTE;
constexpr int WHITE = 0xFFFFFF;

std::size_t crcOf(std::span<const char> bytes) {
    return crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
}

/// Two pixels, of the colours 0x010203 and 0x040506, in a palette.
ResourceBytes indexedPng() {
    ResourceBytes png;
    const auto chunk = [&](std::string_view type, const ResourceBytes& data) {
        const ResourceBytes body = ResourceBytes().add(type).add(data);
        png.word(data.size()).add(body).word(crcOf(body));
    };

    png.bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    chunk("IHDR", ResourceBytes().word(2).word(1).bytes({8, 3, 0, 0, 0}));
    chunk("PLTE", ResourceBytes().bytes({1, 2, 3, 4, 5, 6}));
    chunk("IDAT", ResourceBytes().bytes({0x78, 1, 1, 3, 0, 0xFC, 0xFF, 0, 0, 1}).word(0x00040002));
    chunk("IEND", {});
    return png;
}

/// Each pixel's colour is 0xYYXX, its place.
std::vector<char> gridPng(int width, int height) {
    host::Bitmap grid(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) grid.at(x, y) = 0xFF000000 | y << 8 | x;
    return host::encodePng(grid);
}

class OutfitTest : public PaintingTest {
protected:
    /// Gives each of the first outfits the image of the same number.
    void installStills(int count) {
        for (int outfit = 0; outfit < count; ++outfit)
            _files.setRecord(outfit, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, outfit});
        install(_files);
    }

    /// Empty unless the outfit is resident.
    static Colors colorsOf(int outfit) {
        Colors colors;
        if (const Reference<Image> image = Outfits::getOutfitImage(outfit, 0))
            for (const std::uint32_t pixel : image->bitmap().pixels)
                colors.push_back(static_cast<int>(pixel & WHITE));
        return colors;
    }

    /// Draws outfit 0 at (100, 100), and reads a pixel.
    int drawnAt(int time, int x, int y) {
        clearFrame();
        Outfits::drawOutfit(0, 100, 100, time);
        return colorAt(x, y);
    }

    void installAndLoad() {
        install(_files);
        load({0});
    }

    OutfitFiles _files;
};

TEST_F(OutfitTest, EveryVariantOfAPictureGetsItsOwnColors) {
    _files.addPalette({0x10, 0, 0, 0x20, 0, 0});
    _files.addPalette({0, 0x30, 0});
    _files.addPng(indexedPng(), {OWN, 0, OWN, 0, 1, 99});
    installStills(6);
    EXPECT_EQ(load({0, 1, 2, 3, 4, 5}), 6);

    const Colors own{0x010203, 0x040506};
    EXPECT_EQ(colorsOf(0), own);
    EXPECT_EQ(colorsOf(1), (Colors{0x100000, 0x200000}));
    EXPECT_EQ(colorsOf(2), own);
    EXPECT_EQ(colorsOf(4), (Colors{0x003000, 0x040506})) << "a short palette";
    EXPECT_EQ(colorsOf(5), own) << "no such palette";
}

TEST_F(OutfitTest, ARecoloredPictureIsAValidPng) {
    _files.addPalette({9, 9, 9, 8, 8, 8});
    _files.addPng(indexedPng(), {0});
    installStills(1);
    load({0});

    const ResourceBytes crc = ResourceBytes().word(crcOf(Resources::resourceBuffer.span(37, 10)));
    EXPECT_THAT(Resources::resourceBuffer.span(47, 4), ::testing::ElementsAreArray(crc));
}

TEST_F(OutfitTest, ALoadDecodesWhatIsMissingAndReleasesTheRest) {
    _files.addPalette({7, 7, 7, 8, 8, 8});
    _files.addPng(gridPng(1, 1));
    _files.addPng(indexedPng(), {OWN, 0});
    _files.addPng(gridPng(3, 1));
    installStills(4);

    EXPECT_EQ(load({1, 3}), 2);
    const Reference<Image> kept = Outfits::getOutfitImage(1, 0);
    EXPECT_EQ(colorsOf(3), (Colors{0, 1, 2}));

    // The buffer now holds the last picture, so the second variant has to be read anew.
    ResourceLoader::progressBar.fill(0);
    EXPECT_EQ(load({1, 2}), 1);
    EXPECT_EQ(ResourceLoader::progressBar[ResourceLoader::PROGRESS_DONE], 1);
    EXPECT_TRUE(Outfits::getOutfitImage(1, 0) == kept);
    EXPECT_EQ(colorsOf(2), (Colors{0x070707, 0x080808}));
    EXPECT_EQ(colorsOf(3), Colors{});
    EXPECT_FALSE(ResourceLoader::_resourceStream);
}

TEST_F(OutfitTest, ADamagedPictureSpoilsOnlyItself) {
    ResourceBytes endless = indexedPng();
    endless[33] = 0x7F;  // the length of the palette chunk
    _files.addPalette({7, 7, 7, 8, 8, 8});
    _files.addPng(endless, {0, 0});
    _files.addPng(std::vector<char>(Resources::RESOURCE_BUFFER_SIZE + 1));
    _files.addPng(gridPng(2, 1));
    installStills(5);
    load({0, 1, 2, 3, 4});

    for (const int outfit : {0, 1, 2, 4}) EXPECT_EQ(colorsOf(outfit), Colors{}) << outfit;
    EXPECT_EQ(colorsOf(3), (Colors{0, 1}));
    EXPECT_EQ(_host.log().count("/images"), 1);
}

TEST_F(OutfitTest, AnIndexThatIsCutShortKeepsItsWholeRecords) {
    _files.addPng(gridPng(1, 1), {OWN, OWN});
    installStills(2);
    const ResourceBytes whole = _files.index();
    _host.addResource("outfits", std::span(whole).first(19 + 24 + 23));
    Outfits::_initOutfitSupport();

    EXPECT_TRUE(Outfits::hasOutfit(0));
    EXPECT_FALSE(Outfits::hasOutfit(1));
    EXPECT_EQ(_host.log().count("/outfits"), 1);
}

TEST_F(OutfitTest, TimePicksTheFrameOfASheet) {
    _files.setRecord(0, {0,    ANCHOR_CENTER,
                         0x83, 1,
                         2,    16,
                         16,   0,
                         3,  //
                         5,    Sprite::TRANS_NONE,
                         0,    0,  //
                         1,    Sprite::TRANS_MIRROR,
                         20,   0,  //
                         8,    Sprite::TRANS_NONE,
                         0,    0,  //
                         1,    _files.addPng(gridPng(64, 32))});
    installAndLoad();

    EXPECT_EQ(drawnAt(29, 93, 94), 0x1010);
    EXPECT_EQ(drawnAt(30, 113, 94), 0x001F);
    EXPECT_EQ(drawnAt(60, 93, 94), WHITE) << "a tile outside the sheet";
    EXPECT_EQ(drawnAt(90, 93, 94), 0x1010);
    EXPECT_EQ(drawnAt(-1, 93, 94), WHITE);
}

TEST_F(OutfitTest, OnlyABoxSmallerThanItsImageMakesASheet) {
    const int grid = _files.addPng(gridPng(64, 32));
    const int dot = _files.addPng(gridPng(1, 1));

    _files.setRecord(0, {0, 0, 0, 0, 0, 32, 64, 0, 0, 2, grid, dot});
    installAndLoad();
    EXPECT_EQ(drawnAt(2, 163, 131), 0x1F3F) << "covered when turned";
    EXPECT_EQ(drawnAt(3, 101, 100), WHITE) << "the second image";

    _files.setRecord(0, {0, 0, 0, 0, 0, 16, 16, 0, 0, 5, grid, dot, dot, dot, dot});
    installAndLoad();
    EXPECT_EQ(drawnAt(0, 163, 131), 0x1F3F) << "too many images";
}

TEST_F(OutfitTest, RecordsThatCannotBeDrawnDrawNothing) {
    const int grid = _files.addPng(gridPng(8, 8));
    const std::initializer_list<int> records[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, grid},  // frames that last 0
        {0, 0, 1, 0, 0, 0, 0, 0, 0, 0},                    // no image
        {0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 77},                // no such image
        {0, 0, 1, 0, 0, 0, 0, 0, 9, 1, grid},              // more frames than entries
        {0, 0, 1, 0, 0, 0, 0, 3, 0, 1, grid},              // drawn by code
    };
    for (const auto& record : records) {
        _files.setRecord(0, record);
        installAndLoad();
        EXPECT_EQ(drawnAt(0, 100, 100), WHITE) << &record - records;
    }
}

}  // namespace
}  // namespace rida::testing
