#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <climits>

#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/SoftwareGraphics.h"
#include "javax/microedition/lcdui/game/Sprite.h"
#include "tests/support/TestHost.h"

namespace rida::testing {
namespace {

using namespace com::halvora::memory;
using namespace javax::microedition::lcdui;
using game::Sprite;
using java::lang::operator""_s;

/// An opaque image whose pixels have the values of the given letters.
Reference<Image> letters(std::initializer_list<std::string_view> rows) {
    Bitmap bitmap(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    auto pixel = bitmap.pixels.begin();
    for (const std::string_view row : rows) {
        for (const char letter : row) *pixel++ = 0xFF000000 | letter;
    }
    return makeReference<Image>(bitmap);
}

/// Draws on a small black surface and spells it out, "." for black, with "/" after each row.
std::string spell(int width, int height, const std::function<void(Graphics&)>& draw) {
    SoftwareGraphics g(width, height);
    g.setColor('#');
    draw(g);

    std::string text;
    int column = 0;
    for (const std::uint32_t pixel : g.readPixels().pixels) {
        text += (pixel & 0xFF) != 0 ? static_cast<char>(pixel) : '.';
        if (++column % width == 0) text += '/';
    }
    return text;
}

TEST(Graphics, TurnsAndMirrorsRegionsAlsoWhenClipped) {
    const std::pair<int, std::string> cases[] = {
        {Sprite::TRANS_NONE, "abc/def/.../"},         {Sprite::TRANS_MIRROR, "cba/fed/.../"},
        {Sprite::TRANS_ROT180, "fed/cba/.../"},       {Sprite::TRANS_MIRROR_ROT180, "def/abc/.../"},
        {Sprite::TRANS_ROT90, "da./eb./fc./"},        {Sprite::TRANS_ROT270, "cf./be./ad./"},
        {Sprite::TRANS_MIRROR_ROT90, "fc./eb./da./"}, {Sprite::TRANS_MIRROR_ROT270, "ad./be./cf./"},
    };
    const auto sheet = letters({"xxxx", "xabc", "xdef"});

    for (const auto& entry : cases) {
        const std::string& whole = entry.second;
        const auto drawnAt = [&](int size, int corner) {
            return spell(size, size, [&](Graphics& g) {
                g.drawRegion(sheet, 1, 1, 3, 2, entry.first, corner, corner, 0);
            });
        };
        EXPECT_EQ(drawnAt(3, 0), whole);
        EXPECT_EQ(drawnAt(2, -1), whole.substr(5, 3) + whole.substr(9, 3));
    }
}

TEST(Graphics, CoversTheRightPixels) {
    EXPECT_EQ(spell(4, 2, [](Graphics& g) { g.drawLine(3, 1, 0, 0); }), "##../..##/");
    EXPECT_EQ(spell(2, 2, [](Graphics& g) { g.drawLine(1, INT_MIN, 1, INT_MAX); }), ".#/.#/");
    EXPECT_EQ(spell(4, 3, [](Graphics& g) { g.drawRect(0, 0, 2, 2); }), "###./#.#./###./");
    EXPECT_EQ(spell(4, 4, [](Graphics& g) { g.fillArc(0, 0, 4, 4, 0, 360); }), ".##./####/####/.##./");
    EXPECT_EQ(spell(4, 4, [](Graphics& g) { g.drawArc(0, 0, 3, 3, 0, 360); }), ".##./#..#/#..#/.##./");
    EXPECT_EQ(spell(4, 4, [](Graphics& g) { g.fillArc(0, 0, 4, 4, 90, -90); }), "..#./..##/..../..../");
    EXPECT_EQ(
        spell(3, 2,
              [](Graphics& g) { g.drawImage(letters({"ab"}), 3, 2, Graphics::RIGHT | Graphics::BOTTOM); }),
        ".../.ab/");
    EXPECT_EQ(spell(1, 1,
                    [](Graphics& g) {
                        g.setARGBColor(0x00FFFFFF);
                        g.setColor('#');
                        g.fillRect(0, 0, 1, 1);
                    }),
              "#/")
        << "a colour without alpha is opaque";
    EXPECT_EQ(spell(2, 1,
                    [](Graphics& g) {
                        g.drawRegion(letters({"ab"}), 1, 0, 2, 1, Sprite::TRANS_NONE, 0, 0, 0);
                        g.drawImage(nullptr, 0, 0, 0);
                    }),
              "../")
        << "a region that is not inside its image draws nothing";
    EXPECT_EQ(
        spell(1, 2,
              [](Graphics& g) { g.fillVerticalGradient(0, 0, 1, 2, 0xFF000000 | 'a', 0xFF000000 | 'e'); }),
        "b/d/");
}

TEST(Graphics, KeepsTheClipRelativeToTheOrigin) {
    const std::string picture = spell(4, 2, [](Graphics& g) {
        g.translate(1, 1);
        g.setClip(-5, 0, 7, 9);
        g.clipRect(0, -5, 9, 9);
        EXPECT_EQ((Rect{g.getClipX(), g.getClipY(), g.getClipWidth(), g.getClipHeight()}),
                  (Rect{0, 0, 2, 1}));
        g.fillRect(-9, -9, INT_MAX, INT_MAX);
    });
    EXPECT_EQ(picture, "..../.##./");
}

TEST(Font, MeasuresThePartsOfATextThatLieInsideIt) {
    const Reference<Font> font = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_MEDIUM);
    const int wide = font->charWidth(u'W');
    const int narrow = font->charWidth(u'i');
    ASSERT_NE(wide, narrow);

    EXPECT_EQ(font->substringWidth("iWi"_s, 1, 1), wide);
    EXPECT_EQ(font->substringWidth("iWi"_s, -1, 3), narrow + wide);
    EXPECT_EQ(font->charsWidth(arrayOf<char16_t>({u'W', u'i', u'i'}), 1, 9), 2 * narrow);
    EXPECT_EQ(font->substringWidth(nullptr, 0, 5), 0);
}

TEST(Image, DecodesPngAndNothingElse) {
    Bitmap bitmap(2, 1, 0x80123456);
    bitmap.at(1, 0) = 0xFFABCDEF;
    const auto png = arrayFrom<char>(host::encodePng(bitmap));

    EXPECT_EQ(Image::createImage(png, 0, png.length())->bitmap(), bitmap);
    EXPECT_EQ(Image::createImage(png, 0, png.length() / 2), nullptr);
    EXPECT_EQ(Image::createImage(png, 1, png.length()), nullptr);
    EXPECT_EQ(Image::createImage(arrayFrom<char>(std::string_view("P5 1 1 255 x")), 0, 12), nullptr);
}

TEST(Image, CopiesARectangleOfItsPixelsRowByRow) {
    const Reference<Image> image = letters({"abc", "def", "ghi"});
    const auto rgb = makeArray<int>(8);
    image->getRGB(rgb, 1, 4, 1, 1, 2, 2);

    std::string copied;
    for (const int pixel : rgb.span(0, rgb.length())) copied += pixel != 0 ? static_cast<char>(pixel) : '.';
    EXPECT_EQ(copied, ".ef..hi.");
    EXPECT_EQ(rgb[1] >> 24 & 0xFF, 0xFF) << "with alpha";
}

Reference<Image> noise(std::uint32_t alphaFloor) {
    Bitmap bitmap(37, 21);
    std::uint32_t state = 1;
    for (std::uint32_t& pixel : bitmap.pixels) pixel = (state = state * 1664525 + 1013904223) | alphaFloor;
    return makeReference<Image>(bitmap);
}

TEST(Graphics, LaysAnImageOverAlikeWhicheverWayItIsTurned) {
    // Rows that run straight go a block at a time where a block is all opaque or all clear; others go pixel
    // by pixel. A picture and its mirror image, mirrored back, must come out the same to the byte.
    constexpr int WIDTH = 11;
    // Blocks of four that are opaque, clear, or nearly either, then three more.
    constexpr std::uint32_t ALPHAS[3][WIDTH] = {{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0xFF, 0x01},
                                                {0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0xFF, 0, 0xFF},
                                                {0x80, 0x80, 0x80, 0x80, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0xFF, 0}};
    Bitmap picture(WIDTH, 3);
    Bitmap mirrored(WIDTH, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const std::uint32_t argb = ALPHAS[y][x] << 24 | 0x10305 * (x + 7 * y);
            picture.at(x, y) = argb;
            mirrored.at(WIDTH - 1 - x, y) = argb;
        }
    }
    const auto drawn = [&](const Bitmap& image, int transform) {
        SoftwareGraphics g(WIDTH + 2, 4);
        g.drawRegion(noise(0xFF000000), 0, 0, WIDTH + 2, 4, Sprite::TRANS_NONE, 0, 0, 0);
        g.drawRegion(makeReference<Image>(image), 0, 0, WIDTH, 3, transform, 1, 1, 0);
        return g.readPixels().pixels;
    };
    const auto straight = drawn(picture, Sprite::TRANS_NONE);
    EXPECT_EQ(straight, drawn(mirrored, Sprite::TRANS_MIRROR));
    EXPECT_NE(straight, drawn(Bitmap(WIDTH, 3, 0), Sprite::TRANS_NONE));
}

struct DrawingCase {
    const char* name;
    int tolerance;  ///< per channel: blending may round differently, and nothing else may differ
    void (*draw)(Graphics&);
};

const DrawingCase DRAWING_CASES[] = {
    {"rectangles and clips", 0,
     [](Graphics& g) {
         g.fillRect(-5, 300, 600, 50);
         g.translate(30, 40);
         g.clipRect(0, 0, 50, 25);
         g.fillRect(10, -10, 100, 20);
         g.translate(-30, -40);
     }},
    {"lines and arcs", 0,
     [](Graphics& g) {
         g.drawLine(3, 310, 470, 7);
         g.drawLine(100, -20, 130, 400);
         g.drawArc(200, 100, 90, 50, 0, 360);
         g.fillArc(400, 250, 120, 99, 30, 200);
     }},
    {"regions", 0,
     [](Graphics& g) {
         g.setClip(8, 8, 400, 20);
         for (int transform = 0; transform < 8; ++transform) {
             g.drawRegion(noise(0xFF000000), 3, 2, 31, 17, transform, 15 + 50 * transform, 15, 3);
         }
     }},
    {"copied pixels", 0,
     [](Graphics& g) { g.copyTargetDirect(noise(0)->bitmap().pixels.data(), 37, -4, 310, 30, 21); }},
    {"gradient", 2, [](Graphics& g) { g.fillVerticalGradient(0, -20, 480, 300, 0xFF60A9CF, 0x40083873); }},
    {"alpha", 2,
     [](Graphics& g) {
         g.drawImage(noise(0), 5, 5, 0);
         g.setARGBColor(0x60FFFF00);
         g.fillArc(100, 100, 60, 60, 0, 360);
     }},
    {"text", 2,
     [](Graphics& g) {
         g.setFont(Font::getFont(Font::FACE_SYSTEM, Font::STYLE_BOLD, Font::SIZE_LARGE));
         g.drawString("Rida 42"_s, 240, 160, Graphics::HCENTER | Graphics::TOP);
     }},
    {"anchored translucent text", 2,
     [](Graphics& g) {
         g.translate(13, -7);
         g.setClip(0, 20, 300, 200);
         g.setARGBColor(0x80FF40C0);
         g.setFont(Font::getFont(Font::FACE_MONOSPACE, Font::STYLE_ITALIC, Font::SIZE_SMALL));
         g.drawString("Left-Baseline"_s, 20, 25, Graphics::LEFT | Graphics::BASELINE);
         g.drawSubstring("xxRight-Bottomxx"_s, 2, 12, 290, 200, Graphics::RIGHT | Graphics::BOTTOM);
         g.drawChars(arrayOf<char16_t>({u'c', u'e', u'n'}), -1, 9, 150, 100,
                     Graphics::HCENTER | Graphics::VCENTER);
         g.drawChar(u'Q', 0, 20, 0);
     }},
    {"translucent regions and odd shapes", 2,
     [](Graphics& g) {
         g.translate(-3, 5);
         g.clipRect(4, 4, 300, 200);
         for (int transform = 0; transform < 8; ++transform) {
             g.drawRegion(noise(0x20000000), 1, 1, 30, 13, transform, 2 + 40 * transform, 2,
                          transform % 2 ? Graphics::RIGHT | Graphics::BOTTOM : 0);
         }
         g.setColor(0x123456);
         g.fillArc(50, 50, 80, 40, 450, -450);
         g.drawArc(150, 50, 80, 40, -30, 100);
         g.drawLine(5, 5, 5, 5);
         g.fillVerticalGradient(200, 100, 50, -10, 0xFF000000, 0xFFFFFFFF);
         g.setClip(10, 10, -5, 20);
         g.fillRect(0, 0, 100, 100);
     }},
};

int largestDifference(const Bitmap& a, const Bitmap& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            largest = std::max(largest,
                               std::abs(int(a.pixels[i] >> shift & 0xFF) - int(b.pixels[i] >> shift & 0xFF)));
        }
    }
    return largest;
}

TEST(Renderers, DrawTheSamePictures) {
    constexpr std::uint32_t GROUND = 0xFF204060;
    TestHost host(Renderer::OpenGL);
    SoftwareGraphics software(480, 320);

    for (const DrawingCase& drawing : DRAWING_CASES) {
        SCOPED_TRACE(drawing.name);
        for (Graphics* g : {host.graphics().get(), static_cast<Graphics*>(&software)}) {
            g->setClip(0, 0, 480, 320);
            g->setColor(GROUND);
            g->fillRect(0, 0, 480, 320);
            g->setColor(0xF08010);
            drawing.draw(*g);
        }
        EXPECT_GT(largestDifference(software.readPixels(), Bitmap(480, 320, GROUND)), 50);
        EXPECT_LE(largestDifference(software.readPixels(), host.frame()), drawing.tolerance);
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
}

/// A seeded run of every kind of drawing, at any place, in any colour, clip and origin.
void drawAtRandom(Graphics& g, std::uint32_t seed) {
    std::uint32_t state = seed;
    const auto next = [&state](int range) {
        state = state * 1664525 + 1013904223;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    const auto colour = [&state] { return static_cast<int>(state); };
    const Reference<Image> sheet = noise(seed % 2 != 0 ? 0xFF000000 : 0);
    g.setFont(Font::getFont(Font::FACE_SYSTEM, next(8), next(3) * Font::SIZE_SMALL));

    for (int step = 0; step < 300; ++step) {
        switch (next(9)) {
            case 0: g.translate(next(41) - 20, next(41) - 20); break;
            case 1: g.setClip(next(500) - 10, next(340) - 10, next(300), next(200)); break;
            case 2: next(2) != 0 ? g.setARGBColor(colour()) : g.setColor(colour()); break;
            case 3: g.fillRect(next(500) - 10, next(340) - 10, next(100) - 5, next(100) - 5); break;
            case 4: g.drawLine(next(500) - 10, next(340) - 10, next(500) - 10, next(340) - 10); break;
            case 5:
                g.fillArc(next(480), next(320), next(90), next(90), next(720) - 360, next(720) - 360);
                break;
            case 6:
                g.drawArc(next(480), next(320), next(90), next(90), next(720) - 360, next(720) - 360);
                break;
            case 7: {
                const int x = next(37);
                const int y = next(21);
                g.drawRegion(sheet, x, y, next(38 - x), next(22 - y), next(8), next(480), next(320),
                             next(64));
                break;
            }
            default: g.drawString("Ag 9!"_s, next(480), next(320), next(64)); break;
        }
    }
}

TEST(Renderers, AgreeOnAnyMixOfDrawing) {
    TestHost host(Renderer::OpenGL);
    SoftwareGraphics software(480, 320);

    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        for (Graphics* g : {host.graphics().get(), static_cast<Graphics*>(&software)}) {
            g->translate(-g->getTranslateX(), -g->getTranslateY());
            g->setClip(0, 0, 480, 320);
            g->setColor(0);
            g->fillRect(0, 0, 480, 320);
            drawAtRandom(*g, seed);
        }
        ASSERT_GT(largestDifference(software.readPixels(), Bitmap(480, 320, 0xFF000000)), 50) << seed;
        ASSERT_LE(largestDifference(software.readPixels(), host.frame()), 2) << seed;
    }
}

}  // namespace
}  // namespace rida::testing
