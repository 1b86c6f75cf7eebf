#include "tests/framework/painting/PaintingTest.h"

#include "defaultpkg/MIDletEnvironment.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/framework/application/Lifecycle.h"
#include "defaultpkg/framework/drawing/OutfitLoader.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/model/Timing.h"

namespace rida::testing {

namespace {

constexpr int CELL_WIDTH = 10;
constexpr int CELL_HEIGHT = 12;
constexpr int GLYPH_COUNT = 128;

host::Bitmap glyphSheet() {
    host::Bitmap sheet(GLYPH_COUNT * CELL_WIDTH, CELL_HEIGHT);
    for (int glyph = 0; glyph < GLYPH_COUNT; ++glyph)
        for (int y = 0; y < CELL_HEIGHT; ++y) sheet.at(glyph * CELL_WIDTH, y) = 0xFF000000 | glyph;
    return sheet;
}

bool isGlyphColor(std::uint32_t pixel) {
    return (pixel & 0xFFFFFF) < GLYPH_COUNT;
}

}  // namespace

ResourceBytes& ResourceBytes::bytes(std::initializer_list<int> values) {
    for (const int value : values) push_back(static_cast<char>(value));
    return *this;
}

ResourceBytes& ResourceBytes::shorts(std::initializer_list<int> values) {
    for (const int value : values) bytes({value >> 8, value});
    return *this;
}

ResourceBytes& ResourceBytes::word(std::size_t value) {
    return shorts({static_cast<int>(value >> 16), static_cast<int>(value & 0xFFFF)});
}

ResourceBytes& ResourceBytes::add(std::span<const char> more) {
    for (const char byte : more) push_back(byte);
    return *this;
}

int OutfitFiles::addPng(std::span<const char> png, std::initializer_list<int> palettes) {
    _blocks.word(png.size()).add(png);
    for (const int palette : palettes) _specs.shorts({palette}).bytes({0}).shorts({_blockCount}).bytes({0});
    ++_blockCount;
    return std::exchange(_specCount, _specCount + static_cast<int>(palettes.size()));
}

void OutfitFiles::addPalette(std::initializer_list<int> channels) {
    _palettes.shorts({static_cast<int>(channels.size())}).bytes(channels);
    ++_paletteCount;
}

void OutfitFiles::setRecord(int outfit, std::initializer_list<int> entries) {
    _records[outfit] = ResourceBytes().shorts({static_cast<int>(entries.size())}).shorts(entries);
}

ResourceBytes OutfitFiles::index() const {
    ResourceBytes file;
    file.bytes({0, 0, 0}).shorts({_specCount}).add(_specs).shorts({_paletteCount}).add(_palettes);
    for (int outfit = 0; outfit < COutfits::COUNT; ++outfit)
        _records.contains(outfit) ? file.add(_records.at(outfit)) : file.shorts({0});
    return file;
}

PaintingTest::PaintingTest() {
    GameServices::Instance = referenceCast<GameServices>(MIDletEnvironment::initializeMIDletEnvironment());
    Lifecycle::appCanvas = makeReference<AppCanvas>();
    Timing::_clock->start();
    Fonts::_initPlatformBasicData();

    _host.addResource("fnt", fontFile());
    Fonts::_initFontSupport();

    OutfitFiles files;
    const int sheet = files.addPng(host::encodePng(glyphSheet()));
    files.setRecord(GLYPHS, {0, ANCHOR_TOP_LEFT, 1, 0, 0, CELL_WIDTH, CELL_HEIGHT, 0, 0, 1, sheet});
    install(files);
    load({GLYPHS});
    clearFrame();
}

PaintingTest::~PaintingTest() {
    MIDletEnvironment::finalizeMIDletEnvironment(GameServices::Instance);
}

ResourceBytes PaintingTest::fontFile() {
    ResourceBytes file;
    file.bytes({0, 0, 0, 1, 0, 0});

    // Characters: two pages of ASCII and two absent ones. Accents: four absent pages.
    file.shorts({4}).bytes({31, '!'});
    for (int code = '!'; code < 64; ++code) file.bytes({code});
    file.bytes({62, 0});
    for (int code = 64; code < '~'; ++code) file.bytes({code});
    file.bytes({0, 0}).shorts({4}).bytes({0, 0, 0, 0});

    // The language adds "é", and a character beyond the last page.
    file.bytes({2}).shorts({0xE9}).bytes({'e', '\''}).shorts({0x2022}).bytes({'*', -1});

    const auto font = [&](std::initializer_list<int> descriptor) {
        file.shorts({0, static_cast<int>(descriptor.size())}).bytes(descriptor);
    };
    const auto plainFont = [&](int above, int below, int outfit) {
        font({1, 10, 10, above, below, -2, 0, outfit, 0, 0, outfit, 0, 0, 0, 0});
    };

    file.bytes({12});
    plainFont(0, 0, GLYPHS);
    plainFont(3, 5, GLYPHS);
    font({1, 10, 5, 0, 0, 0, -12, GLYPHS, 0, 1, GLYPHS, 0, 1, 0, 2});
    file.shorts({2}).bytes({0, 1, 'i' - 64, 4});
    plainFont(0, 0, GLYPHS);
    font({2, 0, CIRCULAR});
    font({2, 0, 3});
    font({0, 0, 0x80, 0, 0, 3, 4});
    font({2, 1, 0, 9, 8, 7, 6});
    font({0, 0, 0x80, 0, 0, 0, 0});
    plainFont(0, 0, GLYPHS + 1);
    plainFont(0, 0, GLYPHS);
    font({2, 2, 0, 15, 11});
    return file;
}

void PaintingTest::install(const OutfitFiles& files) {
    _host.addResource("outfits", files.index());
    _host.addResource("images", files.pixels());
    Outfits::_initOutfitSupport();
}

int PaintingTest::load(std::initializer_list<int> outfits) {
    ResourceLoader::_additionalOutfitsToLoad = arrayOf<int>(outfits);
    const int count = OutfitLoader::_prepareOutfitResourceLoading();
    while (!OutfitLoader::_loadNextImage()) continue;
    return count;
}

void PaintingTest::advance(int milliseconds) {
    _host.stall(milliseconds);
    Timing::_clock->update();
}

void PaintingTest::clearFrame() {
    Drawing::resetElements(_g);
    Drawing::useItem(0xFFFFFF);
}

std::string PaintingTest::glyphsAt(int y) const {
    const host::Bitmap frame = _host.frame();
    std::string glyphs;
    for (int x = 0; x < frame.width; ++x) {
        if (!isGlyphColor(frame.at(x, y))) continue;
        if (!glyphs.empty()) glyphs += ' ';
        glyphs += static_cast<char>(frame.at(x, y)) + std::to_string(x);
    }
    return glyphs;
}

std::string PaintingTest::textAt(int y) const {
    const host::Bitmap frame = _host.frame();
    std::string letters;
    for (int x = 0; x < frame.width; ++x)
        if (isGlyphColor(frame.at(x, y))) letters += static_cast<char>(frame.at(x, y));
    return letters;
}

}  // namespace rida::testing
