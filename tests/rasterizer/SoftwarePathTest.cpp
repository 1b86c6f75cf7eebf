// Whole scenes, drawn without OpenGL.
#include "com/halvora/m3g/software/SoftwareFog.h"
#include "tests/rasterizer/Canvas.h"

namespace rida::testing {
namespace {

constexpr Colour BLACK = 0xFF000000;
constexpr Colour WHITE = 0xFFFFFFFF;
constexpr Colour RED = 0xFFFF0000;
constexpr Colour GREEN = 0xFF00FF00;
constexpr Colour BLUE = 0xFF0000FF;

MATCHER_P(isAbout, expected, "") {
    *result_listener << std::hex << arg << " for " << expected;
    return std::ranges::all_of(std::array{0, 1, 2}, [&](int channel) {
        return std::abs(channelOf(arg, channel) - channelOf(expected, channel)) <= 4;
    });
}

class SoftwareScene : public CameraScene {
protected:
    SoftwareScene() : CameraScene(Renderer::Software, 24) {}

    static CompositingMode& compositing(Appearance& appearance) {
        appearance.setCompositingMode(makeReference<CompositingMode>());
        return *appearance.compositingMode;
    }

    static Reference<Image2D> fourColours() { return image(Image2D::RGBA, 2, 2, {RED, GREEN, BLUE, WHITE}); }

    Sprite3D& addSprite(bool scaled, float x, float z) {
        const auto sprite = makeReference<Sprite3D>(scaled, fourColours(), makeReference<Appearance>());
        sprite->setTranslation(x, 0, z);
        _world->addChild(sprite);
        return *sprite;
    }

    void draw(const std::function<void()>& drawing, bool depthBuffer = true) {
        _g3d->bindTarget(_host.graphics(), depthBuffer, 0);
        drawing();
        _g3d->releaseTarget();
        _frame = _host.frame();
    }

    void render(bool depthBuffer = true) {
        draw([this] { _g3d->render(_world); }, depthBuffer);
    }

    std::array<Colour, 4> around(float x, float reach) const {
        return {at(x - reach, reach), at(x + reach, reach), at(x - reach, -reach), at(x + reach, -reach)};
    }
};

TEST_F(SoftwareScene, DrawsTexturedAndBlendedMeshesOverTheBackground) {
    const auto replacing = makeReference<Texture2D>(fourColours());
    replacing->setBlending(Texture2D::FUNC_REPLACE);
    Appearance& direct = add(square(-4.5F, 0, 0, BLACK));
    direct.setTexture(0, replacing);
    direct.setPolygonMode(makeReference<PolygonMode>());
    direct.polygonMode->setPerspectiveCorrectionEnable(true);

    add(square(-1.5F, 0, 0, 0xFF808080)).setTexture(0, makeReference<Texture2D>(fourColours()));
    compositing(add(square(1.5F, 0, 0, 0x80FF0000))).setBlending(CompositingMode::ALPHA);

    const auto colourlessDecal = makeReference<Texture2D>(image(Image2D::ALPHA, 1, 1, {WHITE}));
    colourlessDecal->setBlending(Texture2D::FUNC_DECAL);
    add(square(4.5F, 0, 0, GREEN)).setTexture(0, colourlessDecal);
    render();

    EXPECT_THAT(around(-4.5F, 0.5F), ElementsAre(RED, GREEN, BLUE, WHITE));
    EXPECT_THAT(around(-1.5F, 0.5F), ElementsAre(0xFF7F0000, 0xFF007F00, 0xFF00007F, 0xFF7F7F7F));
    EXPECT_EQ(at(1.5F, 0), 0xFF8F2030);
    EXPECT_EQ(at(4.5F, 0), GREEN);
    EXPECT_THAT(around(4.5F, 1.05F), ::testing::Each(SKY));
}

TEST_F(SoftwareScene, EachCompositingModeMixesWithWhatIsBehind) {
    // Half-transparent red over the sky (0x204060).
    const std::array<std::pair<int, Colour>, 3> cases{{{CompositingMode::ALPHA_ADD, 0xFF9F4060},
                                                       {CompositingMode::MODULATE, 0xFF1F0000},
                                                       {CompositingMode::MODULATE_X2, 0xFF3E0000}}};
    for (std::size_t index = 0; index < cases.size(); ++index)
        compositing(add(square(-3 + 3.0F * static_cast<float>(index), 0, 0, 0x80FF0000)))
            .setBlending(cases[index].first);
    render();

    for (std::size_t index = 0; index < cases.size(); ++index)
        EXPECT_THAT(at(-3 + 3.0F * static_cast<float>(index), 0), isAbout(cases[index].second)) << index;
}

TEST_F(SoftwareScene, HidesWhatIsFartherOrTurnedAway) {
    add(square(0, 0, 0, RED));
    add(square(0, 0, -1, BLUE)).setLayer(1);
    compositing(add(square(-3, 0, 0, RED))).colorWriteEnable = false;
    add(square(-3, 0, -0.2F, BLUE)).setLayer(1);

    const auto turned = square(3, 0, 0, GREEN);
    turned->scale = {-1, 1, 1};
    const auto mode = makeReference<PolygonMode>();
    add(turned).setPolygonMode(mode);

    render();
    EXPECT_THAT((std::array{at(-3, 0), at(0, 0)}), ElementsAre(SKY, RED));
    EXPECT_THAT(around(3, 0.5F), ::testing::Each(SKY));

    mode->setCulling(PolygonMode::CULL_FRONT);
    render(false);
    EXPECT_THAT((std::array{at(-3, 0), at(0, 0)}), ElementsAre(BLUE, BLUE));
    EXPECT_THAT(around(3, 0.5F), ::testing::Each(GREEN));
}

TEST_F(SoftwareScene, ClipsAFloorAtBothPlanesAndKeepsItsColours) {
    // Half a unit below the eye, from 4 behind it to 28 ahead, turning from black to red.
    const auto floor = square(0, 0, 0);
    const auto vertices = floor->getVertexBuffer();
    vertices->setPositions(byteArray(3, {-2, -1, 16, 2, -1, 16, -2, -1, -48, 2, -1, -48}), 0.5F, nullptr);
    vertices->setColors(byteArray(3, {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0}));
    add(floor);
    render();

    // The far plane cuts it 3 pixels below the middle, and the near one 80.
    EXPECT_EQ(_frame.at(240, 162), SKY);
    EXPECT_THAT(_frame.at(240, 163), isAbout(0xFFDF0000));
    EXPECT_THAT(_frame.at(240, 239), isAbout(0xFF280000));
    EXPECT_EQ(_frame.at(240, 241), SKY);
}

TEST_F(SoftwareScene, LeavesOutOnlyMeshesThatLieWhollyOffTheScreen) {
    // The left edge of the screen is x = -6. The first square reaches two pixels into it.
    add(square(-6.95F, 0, 0, RED));
    add(square(-7.05F, 2.5F, 0, GREEN));
    const auto stretched = square(-9, -2.5F, 0, BLUE);
    add(stretched);
    render();
    EXPECT_THAT((std::array{_frame.at(0, 160), _frame.at(1, 160), _frame.at(2, 160)}),
                ElementsAre(RED, RED, SKY));
    EXPECT_EQ(_frame.at(0, 60), SKY);
    EXPECT_EQ(at(-5.5F, -2.5F), SKY);

    // Moving its vertices brings the last one in.
    stretched->getVertexBuffer()->positions->set(
        0, 4, arrayFrom<char>(std::initializer_list<int>{-16, -16, 0, 64, -16, 0, -16, 16, 0, 64, 16, 0}));
    render();
    EXPECT_EQ(at(-5.5F, -2.5F), BLUE);
    EXPECT_EQ(at(-4.5F, -2.5F), SKY);
}

TEST_F(SoftwareScene, FogsByDepth) {
    const auto linear = makeReference<Fog>();
    linear->setLinear(3, 7);
    linear->setColor(BLUE);
    add(square(-3, 0, 0, RED)).setFog(linear);

    const auto exponential = makeReference<Fog>();
    exponential->setMode(Fog::EXPONENTIAL);
    add(square(0, 0, 0)).setFog(exponential);

    const auto withoutRange = makeReference<Fog>();
    withoutRange->setLinear(2, 2);
    add(square(3, 0, 0)).setFog(withoutRange);
    render();

    EXPECT_THAT(at(-3, 0), isAbout(0xFFBF0040));
    EXPECT_THAT(at(0, 0), isAbout(0xFF353535));  // e^(-depth / 2), at a depth of 3 x 24 / 23
    EXPECT_EQ(at(3, 0), WHITE);

    for (const auto& [x, factor] : {std::pair(-1, 65536), {0, 65536}, {128, 64528}, {256, 63520}, {65280, 0}})
        EXPECT_EQ(SoftwareFog::exponentialFog(x), factor);
}

TEST_F(SoftwareScene, LightsVerticesByEachKindOfLight) {
    const auto mesh = square(0, 0, 0);
    mesh->getVertexBuffer()->normals = byteArray(3, {0, 0, 127, 0, 0, 127, 0, 0, 127, 0, 0, 127});
    const auto material = makeReference<Material>();
    material->emissiveColor = 0x000040;
    material->ambientColor = 0x008000;
    material->diffuseColor = static_cast<int>(RED);
    add(mesh).material = material;
    render();
    EXPECT_EQ(at(0, 0), 0xFF000040);

    const struct {
        int mode;
        float degrees, z, constant, linear, quadratic;
        Colour expected;
    } cases[] = {
        {Light::AMBIENT, 0, 0, 0, 0, 0, 0xFF008040},      {Light::DIRECTIONAL, 0, 0, 0, 0, 0, 0xFFFF0040},
        {Light::DIRECTIONAL, 60, 0, 0, 0, 0, 0xFF800040}, {Light::DIRECTIONAL, 180, 0, 0, 0, 0, 0xFF000040},
        {Light::OMNI, 0, 32, 2, 0, 0, 0xFF800040},        {Light::SPOT, 0, 32, 2, 0, 0, 0xFF800040},
        {Light::OMNI, 0, -32, 2, 0, 0, 0xFF000040},       {Light::OMNI, 0, 32, 0, 0, 0, 0xFF000040},
        {Light::OMNI, 0, 32, 0, 0.125F, 0, 0xFF400040},   {Light::OMNI, 0, 32, 0, 0, 1.0F / 256, 0xFF400040},
    };
    for (const auto& [mode, degrees, z, constant, linear, quadratic, expected] : cases) {
        const auto light = makeReference<Light>();
        light->mode = mode;
        light->attenuationConstant = constant;
        light->attenuationLinear = linear;
        light->attenuationQuadratic = quadratic;
        _g3d->lightSlots[2] = light;
        _g3d->lightTransforms[2].setIdentity();
        _g3d->lightTransforms[2].postTranslate(0, 0, z);
        _g3d->lightTransforms[2].postRotate(degrees, 0, 1, 0);

        draw([&] {
            _g3d->clear(nullptr);
            _g3d->render(mesh->getVertexBuffer(), mesh->getIndexBuffer(0), mesh->getAppearance(0),
                         makeReference<Transform>(), -1, nullptr);
        });
        EXPECT_THAT(at(0, 0), isAbout(expected)) << mode << " at " << z << ", turned " << degrees;
    }
}

TEST_F(SoftwareScene, PlacesSpritesAndHidesThemBehindMeshes) {
    addSprite(true, -3, 0).scale = {2, 2, 2};
    addSprite(false, 0, 0).cropWidth = -2;
    addSprite(true, 3, -0.5F).appearance->setLayer(1);
    add(square(3, 0, 0, BLACK));
    addSprite(true, 0, 5);
    addSprite(true, 0, -30).scale = {20, 20, 20};
    render();

    EXPECT_THAT(around(-3, 0.9F), ElementsAre(RED, GREEN, BLUE, WHITE));
    EXPECT_THAT(around(-3, 1.1F), ::testing::Each(SKY));
    EXPECT_THAT((std::array{_frame.at(239, 159), _frame.at(240, 160)}), ElementsAre(GREEN, BLUE));
    EXPECT_THAT(around(0, 0.1F), ::testing::Each(SKY));
    EXPECT_THAT(around(2.7F, 0.2F), ::testing::Each(BLACK));
}

TEST_F(SoftwareScene, FogsSpritesByTheirDepthAsItFogsMeshes) {
    const auto linear = makeReference<Fog>();
    linear->setLinear(3, 7);
    linear->setColor(BLUE);
    addSprite(true, -3, 0).appearance->setFog(linear);
    addSprite(true, 3, 0).appearance->setFog(makeReference<Fog>());  // black from a distance of 1 on
    render();

    EXPECT_THAT(around(-3, 0.25F),
                ElementsAre(isAbout(0xFFBF0040), isAbout(0xFF00BF40), BLUE, isAbout(0xFFBFBFFF)));
    EXPECT_THAT(around(3, 0.25F), ::testing::Each(BLACK));
}

TEST_F(SoftwareScene, TilesOrPlacesTheBackgroundImage) {
    Background& background = *_world->background;
    background.setImage(fourColours());
    background.setCrop(-1, -1, 4, 4);
    render();
    EXPECT_THAT(around(0, 1), ElementsAre(RED, GREEN, BLUE, WHITE));
    EXPECT_THAT(around(0, 3.5F), ::testing::Each(SKY));

    background.setImageMode(Background::REPEAT, Background::REPEAT);
    render();
    EXPECT_THAT(around(0, 3.5F), ElementsAre(WHITE, BLUE, GREEN, RED));

    background.setImageMode(Background::REPEAT, Background::BORDER);
    for (const int cropWidth : {0, 1 << 30}) {
        background.setCrop(0, 0, cropWidth, 2);
        render();
        EXPECT_THAT(around(0, 1), ::testing::Each(SKY));
    }
}

TEST_F(SoftwareScene, LeavesTheColourWhereverTheImageFallsShort) {
    // Rounded down to whole pixels, an image squeezed a little below the viewport's height leaves its last
    // row.
    Background& background = *_world->background;
    background.setImage(image(Image2D::RGBA, 1, 640, std::vector<std::uint32_t>(640, RED)));
    for (const auto& [cropHeight, lastRow] : {std::pair{640, RED}, std::pair{641, SKY}}) {
        background.setCrop(0, 0, 1, cropHeight);
        render();
        EXPECT_THAT((std::array{_frame.at(0, 0), _frame.at(479, 318), _frame.at(479, 319)}),
                    ElementsAre(RED, RED, lastRow))
            << cropHeight;
    }
}

TEST_F(SoftwareScene, ClearsAnImageTargetThatIsItsOwnBackground) {
    // The colour goes into the image before the image is laid over itself, so the picture shows the colour.
    const auto target = image(Image2D::RGBA, 48, 32, std::vector<std::uint32_t>(48 * 32, RED));
    Background& background = *_world->background;
    background.setImage(target);
    _g3d->bindTarget(target, true, 0);
    _g3d->render(_world);
    _g3d->releaseTarget();

    const auto* pixels = reinterpret_cast<const Colour*>(target->data.data());
    EXPECT_THAT((std::array{pixels[0], pixels[16 * 48 + 24], pixels[48 * 32 - 1]}),
                ::testing::Each(SKY & 0xFFFFFF));
}

TEST_F(SoftwareScene, KeepsToTheClipAndPlacesThePictureByTheViewport) {
    add(square(0, 0, 0, RED));
    _host.graphics()->setColor(0);
    _host.graphics()->fillRect(0, 0, 480, 320);
    _host.graphics()->setClip(100, 100, 200, 100);
    draw([this] {
        _g3d->setViewport(-240, -40, 480, 320);
        _g3d->render(_world);
    });
    EXPECT_THAT(
        (std::array{_frame.at(99, 120), _frame.at(100, 120), _frame.at(239, 199), _frame.at(240, 199)}),
        ElementsAre(BLACK, SKY, SKY, BLACK));

    draw([this] {
        _g3d->setViewport(-120, -40, 480, 320);
        _g3d->render(_world);
    });
    EXPECT_THAT(
        (std::array{_frame.at(99, 120), _frame.at(158, 158), _frame.at(162, 158), _frame.at(158, 162)}),
        ElementsAre(BLACK, RED, SKY, SKY));
}

TEST_F(SoftwareScene, DrawsOnlyIntoImagesThatHoldColours) {
    add(square(0, 0, 0, RED));
    const auto renderInto = [this](const Reference<Image2D>& target) {
        _g3d->bindTarget(target, true, 0);
        _g3d->render(_world);
        _g3d->releaseTarget();
        return target;
    };

    const auto coloured = renderInto(image(Image2D::RGBA, 48, 32));
    const auto* pixels = reinterpret_cast<const Colour*>(coloured->data.data());
    EXPECT_EQ(pixels[0], SKY & 0xFFFFFF);
    EXPECT_EQ(pixels[16 * 48 + 24], RED);

    EXPECT_THAT(renderInto(image(Image2D::ALPHA, 48, 32))->data, ::testing::Each(0));
}

}  // namespace
}  // namespace rida::testing
