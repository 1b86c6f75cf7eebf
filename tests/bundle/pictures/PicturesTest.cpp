// Sprites and fonts, from small sources through the game's own readers onto the screen.
#include "tools/bundle/pictures/Pictures.h"

#include <fstream>

#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "tests/framework/painting/PaintingTest.h"
#include "tools/bundle/pictures/Fonts.h"
#include "tools/bundle/pictures/Sprites.h"

namespace rida::testing {
namespace {

namespace pictures = bundle::pictures;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::Ge;
using ::testing::HasSubstr;
using ::testing::Le;
using ::testing::SizeIs;
using ::testing::ThrowsMessage;

constexpr int RED = 0xFF0000, BLUE = 0x0000FF, WHITE = 0xFFFFFF;

const std::map<std::string, std::string> SOURCES = {
    {"sprites/style.css", ".red { fill: #F00; }\n.blue { fill: #00F; }\n.white { fill: #FFF; }\n"},
    {"sprites/dots.svg", R"(<svg><!-- a > b --><g><rect id="dot" width="2" height="2"/></g></svg>)"},
    {"sprites/pairs.svg",
     R"(<svg><g id="pair"><use href="#dot"/><use href="#dot" class="blue" x="2"/></g></svg>)"},
    {"sprites/all.toml", R"toml(
        [SPARK]
        size = [8, 8]
        anchor = "bottom"
        offset = [10, 20]
        origin = [0, 0]
        frames = ["pair.red", "pair.blue + dot.red translate(2 0)"]
        repeat = 2
        step = "translate(0 4)"
        duration = 5

        [DIZZY]
        size = [4, 4]
        frames = ["dot.white"]
        tints = ["#FF0000", "#102030"]
    )toml"},
};

class PicturesTest : public PaintingTest {
protected:
    /// The small sprites above and the real fonts, with one text of one file replaced.
    void writeSources(const std::string& file = {}, const std::string& from = {},
                      const std::string& to = {}) {
        auto sources = SOURCES;
        sources["fonts/fonts.toml"] = bundle::readSource(RIDA_CONTENT_DIR "/fonts/fonts.toml");
        if (!file.empty()) sources.at(file).replace(sources.at(file).find(from), from.size(), to);

        for (const auto& [name, source] : sources) {
            create_directories((_content / name).parent_path());
            std::ofstream(_content / name) << source;
        }
    }

    void addResource(const std::string& name, const bundle::Bytes& bytes) {
        _host.addResource(name, std::vector<char>(bytes.begin(), bytes.end()));
    }

    void installOutfits(const pictures::Outfits& outfits) {
        for (const auto& [name, bytes] : pictures::writeOutfits(outfits, COutfits::COUNT))
            addResource(name, bytes);
        Outfits::_initOutfitSupport();
    }

    void installSprites() {
        writeSources();
        const pictures::Drawings drawings(_content / "sprites");
        const bundle::Field records = bundle::Field::read(_content / "sprites/all.toml");
        installOutfits({{COutfits::SPARK, pictures::paintSprite(records["SPARK"], drawings)},
                        {COutfits::DIZZY, pictures::paintSprite(records["DIZZY"], drawings)}});
        load({COutfits::SPARK, COutfits::DIZZY});
    }

    pictures::Fonts installFonts() {
        const pictures::Fonts fonts = pictures::compileFonts(RIDA_CONTENT_DIR);
        addResource("fnt", fonts.file);
        Fonts::_initFontSupport();
        installOutfits(fonts.sheets);
        return fonts;
    }

    /// A pixel of the frame after drawing the outfit at (100, 100).
    int drawnAt(int outfit, int time, int x, int y) {
        clearFrame();
        Outfits::drawOutfit(_g, outfit, 100, 100, time);
        return colorAt(x, y);
    }

    host::TemporaryFolder _folder;
    const bundle::Path _content = _folder.path();
};

TEST_F(PicturesTest, FramesAreLayeredPlacedSteppedAndTimed) {
    installSprites();

    // The picture's top left corner lies at (106, 112).
    const struct {
        int time, x, y, color;
    } pixels[] = {
        {0, 106, 112, RED},   {0, 105, 112, WHITE}, {0, 106, 111, WHITE},
        {4, 108, 112, BLUE},  {5, 106, 112, WHITE}, {5, 106, 116, RED},
        {10, 106, 112, BLUE}, {10, 108, 112, RED},  {20, 106, 112, RED},
    };
    for (const auto& [time, x, y, color] : pixels) {
        EXPECT_EQ(drawnAt(COutfits::SPARK, time, x, y), color) << "time " << time << " at " << x << ", " << y;
    }
}

TEST_F(PicturesTest, TheGameRecoloursATintedSpriteAndKeepsItsClearPixels) {
    installSprites();

    EXPECT_EQ(drawnAt(COutfits::DIZZY, 0, 100, 100), RED);
    EXPECT_EQ(drawnAt(COutfits::DIZZY, 1, 100, 100), 0x102030);
    EXPECT_EQ(drawnAt(COutfits::DIZZY, 1, 99, 99), WHITE);
}

TEST_F(PicturesTest, APictureOfTooManyColoursCannotBeTinted) {
    bundle::Picture picture(257, 1);
    for (int x = 0; x < picture.width; ++x)
        picture.at(x, 0) = {std::uint8_t(x), std::uint8_t(x >> 8), 0, 255};

    EXPECT_THROW(pictures::tintedSource(picture, {{255, 0, 0}}), std::invalid_argument);
}

TEST_F(PicturesTest, TheGameMeasuresEveryCharacterAsTheCompilerDoes) {
    const pictures::Fonts fonts = installFonts();

    ASSERT_TRUE(fonts.metrics.contains(CFonts::WAVY));
    for (const auto& [font, metrics] : fonts.metrics) {
        EXPECT_EQ(TextMetrics::getFontHeight(font), metrics.height);
        for (const auto& [character, advance] : metrics.advances) {
            EXPECT_EQ(TextMetrics::charWidth(font, character) + TextMetrics::charSpacing(font, character),
                      advance);
        }
    }
}

TEST_F(PicturesTest, ACharacterIsDrawnWithItsOwnGlyphAtThePen) {
    const pictures::Fonts fonts = installFonts();
    load({COutfits::GLYPHS + 1});

    // A dash lies on a late page of the map and in the last row of the sheet, and only it is one flat bar.
    TextDrawing::drawString(CFonts::SHOP_BOARD, _g, text("–"), 100, 100, ANCHOR_TOP_LEFT);

    std::set<int> columns, rows;
    const host::Bitmap frame = _host.frame();
    for (int y = 90; y < 130; ++y) {
        for (int x = 90; x < 130; ++x) {
            if ((frame.at(x, y) & 0xFF) > 0xA0) continue;
            columns.insert(x);
            rows.insert(y);
        }
    }
    const int advance = fonts.metrics.at(CFonts::SHOP_BOARD).advances.at(u'–');
    EXPECT_THAT(columns, AllOf(SizeIs(Ge(5)), Each(AllOf(Ge(100), Le(100 + advance)))));
    EXPECT_THAT(rows, AllOf(SizeIs(Le(2)), Each(AllOf(Ge(105), Le(110)))));
}

TEST_F(PicturesTest, AMistakeIsRefusedWithItsFileAndEntry) {
    const struct {
        const char *file, *from, *to, *entry, *complaint;
    } mistakes[] = {
        {"sprites/pairs.svg", "</g>", "", "svg", "XML"},
        {"sprites/pairs.svg", "#dot", "#spot", "pair", "no drawing is called \"spot\""},
        {"sprites/pairs.svg", "blue", "teal", "pair", "no class is called \"teal\""},
        {"sprites/pairs.svg", "\"pair\"", "\"dot\"", "dot", "is drawn twice"},
        {"sprites/all.toml", "pair.red", "pear.red", "SPARK.frames", "no drawing is called \"pear\""},
        {"sprites/all.toml", "pair.red", "pair.rde", "SPARK.frames", "no class is called \"rde\""},
        {"sprites/all.toml", "translate(2 0)", "translat(2 0)", "SPARK.frames", "is no translate"},
        {"sprites/all.toml", "[\"dot.white\"]", "[]", "DIZZY.frames", "at least one frame"},
        {"sprites/all.toml", "#102030", "#1020", "DIZZY.tints", "is no colour"},
        {"sprites/all.toml", "[DIZZY]", "[\"SPARK+0\"]", "SPARK+0", "is defined twice"},
        {"sprites/all.toml", "[DIZZY]", "[\"GLYPHS+9\"]", "GLYPHS+9", "beyond the last sprite"},
        {"fonts/fonts.toml", "Dosis-Bold", "Absent", "MEDIUM", "cannot read the font"},
        {"fonts/fonts.toml", "0xA9", "0x4E00", "MEDIUM", "has no glyph"},
        {"fonts/fonts.toml", "GLYPHS+1", "GLYPHS", "SHOP_BOARD.sheet", "is not a free sprite"},
        {"fonts/fonts.toml", "alias = \"MENU\"", "alias = \"SPARE\"", "MENU_MEASURE", "is no bitmap font"},
        {"fonts/fonts.toml", "SPARE =", "# ", "font", "font 11 is missing"},
    };
    const auto compile = [this] { pictures::compilePictures(_content); };

    for (const auto& [file, from, to, entry, complaint] : mistakes) {
        writeSources(file, from, to);
        EXPECT_THAT(compile, ThrowsMessage<bundle::SourceError>(
                                 AllOf(HasSubstr(file), HasSubstr(entry), HasSubstr(complaint))));
    }

    writeSources();
    EXPECT_THAT(compile, ThrowsMessage<bundle::SourceError>(HasSubstr("ARROW_BACK: has no record")));
}

}  // namespace
}  // namespace rida::testing
