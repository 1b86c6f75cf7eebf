// The overlay as it is drawn and touched: through the game's host, by itself, and in the stand-alone view.
#include "defaultpkg/constants/CViews.h"
#include "javax/microedition/lcdui/Image.h"
#include "qkads/QKads/AdsFile.h"
#include "qkads/QKads/Atlas.h"
#include "qkads/QKads/QKads.h"
#include "qkads/support/QKglSubView.h"
#include "shell/CatalogueHost.h"
#include "tests/qkads/CatalogueTest.h"

namespace qkads::test {
namespace {

using defaultpkg::CViews;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint32_t BACKDROP = 0xFF400000;
constexpr std::uint32_t PICTURE = 0xFF00FFFF;
constexpr int TICK_MS = 34;
constexpr int OTHER_VIEW = CViews::MAIN_MENU + 1;

/// The signature and a sound header of a PNG file of that size, and nothing after them: no decode succeeds.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string header = "\x89PNG\r\n\x1A\n";
    const auto put = [&](std::uint32_t word) {
        for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>(word >> shift & 0xFF);
    };
    put(13);
    const std::size_t chunk = header.size();
    header += "IHDR";
    put(width);
    put(height);
    header += std::string{8, 6, 0, 0, 0};  // 8 bits a channel, RGBA, not interlaced

    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = chunk; i < header.size(); ++i) {
        crc ^= static_cast<std::uint8_t>(header[i]);
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    put(~crc);
    return header;
}

class Overlay : public CatalogueTest {
protected:
    Overlay() : CatalogueTest(host::Renderer::OpenGL) {
        const std::string file = plainPicture(8, 8, PICTURE);
        const int size = static_cast<int>(file.size());
        const auto bytes = com::halvora::memory::makeArray<char>(size);
        for (int i = 0; i < size; ++i) bytes[i] = file[i];
        _picture = Image::createImage(bytes, 0, size);
    }

    /// A game's frame, whose last picture is still waiting to be drawn.
    void paint() {
        const auto graphics = _host.graphics();
        graphics->setColor(BACKDROP);
        graphics->fillRect(0, 0, host::FRAME_WIDTH, host::FRAME_HEIGHT);
        graphics->drawImage(_picture, 0, 0, 0);
    }

    void play(int frames, int view = CViews::MAIN_MENU) {
        for (int frame = 0; frame < frames; ++frame) {
            _host.stall(TICK_MS);
            paint();
            _catalogue.frameEnded(*_host.graphics(), view);
        }
    }

    void tap(int x, int y) {
        _catalogue.touchChanged(host::TouchPhase::Began, x, y);
        _catalogue.touchChanged(host::TouchPhase::Ended, x, y);
    }

    void enterAndSkipIntro() {
        play(1, OTHER_VIEW);
        play(1);
        tap(0, 0);
        play(1);
    }

    void launchFirstGame() {
        tap(50, 280);
        play(23);
        EXPECT_TRUE(QKadsIsModal);
        tap(120, 280);
        play(15);
    }

    std::uint32_t pixel(int x, int y) const { return _host.frame().at(x, y); }

    using Image = javax::microedition::lcdui::Image;
    java::lang::Reference<Image> _picture;
    shell::CatalogueHost _catalogue{""};
};

TEST_F(Overlay, TheIntroUncoversTheGamesFromTheRight) {
    play(1);
    EXPECT_EQ(pixel(450, 315), ARTWORK);
    EXPECT_EQ(pixel(450, 227), BACKDROP);

    play(80);
    EXPECT_EQ(pixel(450, 315), tileColour(5));
    EXPECT_EQ(pixel(50, 315), ARTWORK);

    play(95);
    const host::Bitmap frame = _host.frame();
    EXPECT_THAT((std::array{frame.at(4, 228), frame.at(5, 228), frame.at(10, 228), frame.at(90, 319)}),
                ElementsAre(BACKDROP, ARTWORK, tileColour(0), tileColour(1)));
    EXPECT_EQ(readDocument("QKprops"), "installing=\nadsVersion=1\n");  // the install's mark, cleared
}

TEST_F(Overlay, OneTapOpensOneLink) {
    enterAndSkipIntro();
    tap(210, 280);
    play(23);
    EXPECT_EQ(pixel(121, 184), billboardColour(2));
    EXPECT_EQ(pixel(120, 184), BACKDROP);

    tap(230, 280);
    EXPECT_FALSE(QKadsIsModal);
    play(60);
    EXPECT_THAT(_host.openedLinks(), ElementsAre("https://example.com/v1g2"));
    EXPECT_EQ(pixel(121, 184), BACKDROP);
}

TEST_F(Overlay, AShortDelayIsCaughtUpAndALongOneDropped) {
    for (const int delay : {900, 1100}) {
        enterAndSkipIntro();
        EXPECT_FALSE(QKadsIsModal);
        tap(50, 280);
        _host.stall(delay);
        play(1);
        EXPECT_EQ(QKadsIsModal, delay < 1000);
    }
}

TEST_F(Overlay, TheGamesDrawingIsUndisturbedDuringAndAfter) {
    play(1, OTHER_VIEW);
    const host::Bitmap plain = _host.frame();

    play(1);
    EXPECT_EQ(pixel(4, 4), PICTURE);

    tap(0, 0);
    tap(50, 280);
    play(14);  // ends on a faded colour
    EXPECT_EQ(pixel(4, 4), PICTURE);

    play(1, OTHER_VIEW);
    EXPECT_TRUE(_host.frame() == plain);
}

TEST_F(Overlay, AnUpdateShowsAtTheNextStartWithoutItsBadPictures) {
    enterAndSkipIntro();
    Tree update = catalogue(2, 14);
    update.erase("v2g1/thumbnail.png");
    update["v2g2/thumbnail.png"].resize(60);
    update["v2g3/thumbnail.png"] = plainPicture(800, 92, PICTURE);
    writeDocument(UPDATE_FILE, pack(update));

    enterAndSkipIntro();
    EXPECT_EQ(logged("left out"), 3);
    for (int game = 0; game < 6; ++game)
        EXPECT_EQ(pixel(50 + 80 * game, 280), game >= 1 && game <= 3 ? BACKDROP : tileColour(game));

    launchFirstGame();
    EXPECT_THAT(_host.openedLinks(), ElementsAre("https://example.com/v2g0"));
}

TEST_F(Overlay, OnlyWebLinksAreAnswered) {
    QKadsInit(APP, 0, 0, QK_TOWARDS_PLUS_X);
    QKadsTouchBegan({});

    for (const std::string url :
         {"https://a.example", "", "file:///etc/passwd", "--help", "http://a\x1B[2J"}) {
        writeDocument("QKads/v1g0/info.txt", "url=" + url);
        std::string answered;
        for (int touch = 0; touch < 2; ++touch) {
            QKadsTouchBegan({touch == 0 ? 40.0F : 100.0F, 50});
            QKadsTouchEnded();
            _host.stall(900);
            if (const char* link = QKadsTick()) answered += link;
        }
        EXPECT_EQ(answered, url.starts_with("https") ? url : "");
    }
}

TEST_F(Overlay, DrawingAndTouchesAgreeInEveryDirection) {
    const CGPoint secondTile[] = {{115, 110}, {290, 35}, {365, 210}, {190, 285}};

    for (int direction = 0; direction <= 4; ++direction) {
        const bool valid = direction < 4;
        const CGPoint point = secondTile[direction % 4];
        QKadsInit(APP, 240, 160, direction);
        QKadsTouchBegan({});
        QKadsTouchBegan(point);
        QKadsTouchEnded();

        paint();
        _host.graphics()->startRendering();
        _host.stall(900);
        QKadsTick();
        QKadsTick();
        _host.graphics()->endRendering();
        EXPECT_EQ(pixel(static_cast<int>(point.x), static_cast<int>(point.y)),
                  valid ? billboardColour(1) : BACKDROP)
            << direction;
    }
}

TEST_F(Overlay, APictureGoesInBottomRowFirstAndMustFit) {
    Bitmap picture(1, 2, 0xFF112233);
    picture.at(0, 1) = 0x80445566;
    _host.addResource("column.png", host::encodePng(picture));
    const std::string path = *_host.files().bundlePath("column.png");

    Bitmap atlas(2, 2);
    EXPECT_EQ(loadTexture(atlas, 2, 0, path), "dx + width <= dw");
    EXPECT_EQ(loadTexture(atlas, 0, 1, path), "dy + height <= dh");
    EXPECT_EQ(loadTexture(atlas, 1, 0, path), std::nullopt);
    EXPECT_THAT(atlas.pixels, ElementsAre(0, 0x80665544, 0, 0xFF332211));
}

TEST_F(Overlay, APictureIsHeldAgainstTheAtlasByItsHeaderBeforeItIsDecoded) {
    const struct {
        std::string file;
        int dx;
        std::string_view fault;
    } pictures[] = {
        {pngHeader(4096, 4096), 0, "dx + width <= dw"},
        {pngHeader(1, 4096), 0, "dy + height <= dh"},
        {pngHeader(1, 2), -1, "dx >= 0 && dy >= 0"},
        {pngHeader(1, 2), 1, "pixels"},                // fits, so it is decoded, and fails
        {pngHeader(1, 4097), 0, "pixels"},             // more rows than any picture may have
        {pngHeader(1, 2).substr(0, 20), 0, "pixels"},  // the header cut short
    };

    for (const auto& [file, dx, fault] : pictures) {
        _host.addText("picture.png", file);
        Bitmap atlas(2, 2);
        EXPECT_EQ(loadTexture(atlas, dx, 0, *_host.files().bundlePath("picture.png")), fault) << dx;
    }
}

TEST_F(Overlay, ARefusedPictureIsLoggedOnceForEachCatalogue) {
    Tree update = catalogue(2, 3);
    update["v2g1/billboard.png"] = pngHeader(4096, 4096);
    for (const int installed : {1, 2}) {
        update["info.txt"] = "version=" + std::to_string(1 + installed);
        writeDocument(UPDATE_FILE, pack(update));

        for (int entry = 0; entry < 3; ++entry) enterAndSkipIntro();
        EXPECT_EQ(logged("v2g1/billboard.png: left out, for want of dx + width <= dw"), installed);
        EXPECT_EQ(logged("left out"), installed);
    }
}

TEST_F(Overlay, TheStandAloneViewDrawsAndOpensALink) {
    Bitmap band(320, 50, PICTURE);
    band.at(0, 0) = ARTWORK;
    _host.addResource("QKbackground.dat", host::encodePng(band));
    const auto view = QKglSubView::initWithFrame({0, 0, QKglSubView::WIDTH, QKglSubView::HEIGHT});
    ASSERT_TRUE(view);

    const auto tapAndWait = [&](CGPoint point) {
        view->touchesBegan(point);
        view->touchesEnded();
        _host.stall(900);
        view->drawFrame();
    };

    view->drawFrame();
    EXPECT_EQ(QKadsGetMyAppId(), nullptr) << "there is no framebuffer yet";
    view->layoutSubviews();
    view->drawFrame();

    tapAndWait({45, 30});
    EXPECT_EQ(pixel(0, 0), ARTWORK);
    EXPECT_EQ(pixel(319, 49), PICTURE);
    EXPECT_EQ(pixel(45, 100), ARTWORK) << "a touch on the band does not end the intro";

    tapAndWait({45, 100});
    EXPECT_EQ(pixel(45, 100), tileColour(0));

    view->touchesBegan({200, 100});
    for (const float x : {190.0F, 120.0F}) view->touchesMoved({x, 100});
    view->touchesCanceled();
    tapAndWait({45, 100});
    EXPECT_TRUE(QKadsIsModal);
    EXPECT_THAT(_host.openedLinks(), IsEmpty());

    tapAndWait({100, 100});
    EXPECT_THAT(_host.openedLinks(), ElementsAre("https://example.com/v1g1"));
}

TEST_F(Overlay, TheStandAloneViewStopsOnAMissingOrDamagedBandAndSaysWhich) {
    const auto open = [] {
        return QKglSubView::initWithFrame({0, 0, QKglSubView::WIDTH, QKglSubView::HEIGHT});
    };
    EXPECT_EXIT(open(), ::testing::ExitedWithCode(1), "QKbackground.dat: missing from the bundle");

    const std::vector<char> band = host::encodePng(Bitmap(320, 50, PICTURE));
    _host.addResource("QKbackground.dat", std::span(band).first(band.size() / 2));
    EXPECT_EXIT(open(), ::testing::ExitedWithCode(1), "QKbackground.dat: cut short, or not a picture");

    _host.addResource("QKbackground.dat", host::encodePng(Bitmap(320, 49, PICTURE)));
    EXPECT_EXIT(open(), ::testing::ExitedWithCode(1), "QKbackground.dat: not 320 by 50 pixels");
}

using WithoutOpenGL = CatalogueTest;

TEST_F(WithoutOpenGL, ThereIsNeitherStripNorView) {
    shell::CatalogueHost catalogue("");
    catalogue.frameEnded(*_host.graphics(), CViews::MAIN_MENU);
    EXPECT_EQ(QKadsGetMyAppId(), nullptr);
    EXPECT_EQ(QKglSubView::initWithFrame({}), nullptr);
}

}  // namespace
}  // namespace qkads::test
