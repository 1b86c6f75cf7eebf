// A game that has just its fonts and outfits, made so that a frame can be read back as text.
#pragma once

#include <gmock/gmock.h>

#include "defaultpkg/framework/drawing/Drawing.h"
#include "tests/support/TestHost.h"

namespace rida::testing {

using namespace defaultpkg;

/// Big-endian bytes of a resource.
struct ResourceBytes : std::vector<char> {
    ResourceBytes& bytes(std::initializer_list<int> values);
    ResourceBytes& shorts(std::initializer_list<int> values);
    ResourceBytes& word(std::size_t value);
    ResourceBytes& add(std::span<const char> more);
};

/// The two files of outfits.
class OutfitFiles {
public:
    static constexpr int OWN_PALETTE = 0x7FFF;

    /// Adds a stored PNG with one image for each palette, and answers the image index of the first.
    int addPng(std::span<const char> png, std::initializer_list<int> palettes = {OWN_PALETTE});
    void addPalette(std::initializer_list<int> channels);
    void setRecord(int outfit, std::initializer_list<int> entries);

    ResourceBytes index() const;
    ResourceBytes pixels() const { return ResourceBytes().bytes({0, 0, 0, 0, 0}).add(_blocks); }

private:
    ResourceBytes _specs, _palettes, _blocks;
    std::map<int, ResourceBytes> _records;
    int _specCount = 0, _paletteCount = 0, _blockCount = 0;
};

/// In the bitmap fonts every printable ASCII character but "~" has a glyph: a line down the left edge of a
/// cell of 10 by 12, whose colour is its code.
class PaintingTest : public ::testing::Test {
protected:
    static constexpr int BODY = 0;     ///< everything is 10 wide and 12 high
    static constexpr int HEADING = 1;  ///< the same with 3 above and 5 below
    static constexpr int NARROW = 2;  ///< "i" is 4 wide, a blank 5; glyphs overlap by 2; "é" is "e" under "'"
    static constexpr int CIRCULAR = 4;  ///< an alias of itself
    static constexpr int WAVY = 5;      ///< an alias of font 3, which is like `BODY`
    static constexpr int SPACED = 6;    ///< a system font with 3 between characters, 4 lower down
    static constexpr int FIXED = 7;     ///< 9 high; 7 for the first character and 6 for each other
    static constexpr int SYSTEM = 8;
    static constexpr int GLYPHLESS = 9;  ///< its outfit does not exist
    static constexpr int CUSTOM = 11;    ///< 15 high

    static constexpr int GLYPHS = 218;

    PaintingTest();
    ~PaintingTest() override;

    static ResourceBytes fontFile();

    /// Makes these the game's outfits, none of them resident.
    void install(const OutfitFiles& files);

    /// Runs the image pass for just these outfits, and answers how many images it set out to decode.
    static int load(std::initializer_list<int> outfits);

    void advance(int milliseconds);
    void clearFrame();
    int colorAt(int x, int y) const { return static_cast<int>(_host.frame().at(x, y) & 0xFFFFFF); }

    /// The glyphs that cross a row of the frame: "a0 b10" is "a" at x 0 and "b" at x 10.
    std::string glyphsAt(int y) const;

    /// The same without their places.
    std::string textAt(int y) const;

    TestHost _host;
    Reference<Graphics> _g = _host.graphics();
};

inline Reference<String> text(std::string_view utf8) {
    return String::fromUtf8(utf8);
}

}  // namespace rida::testing
