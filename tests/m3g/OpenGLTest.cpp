// Draws through a real OpenGL ES context and reads the pixels back.
#include <GLES/gl.h>
#include <dlfcn.h>

#include "tests/m3g/Scenes.h"

namespace {

int uploads = 0;
int draws = 0;

template <typename Function>
Function* counted(const char* name, int& count = uploads) {
    ++count;
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// These stand in front of the library's, to count what is sent to it.
void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    counted<decltype(glBufferData)>("glBufferData")(target, size, data, usage);
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
    counted<decltype(glTexImage2D)>("glTexImage2D")(target, level, internalFormat, width, height, border,
                                                    format, type, pixels);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    counted<decltype(glDrawElements)>("glDrawElements", draws)(mode, count, type, indices);
}

namespace rida::testing {
namespace {

using javax::microedition::lcdui::Image;

constexpr std::uint32_t BLACK = 0xFF000000;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
constexpr std::uint32_t RED = 0xFFFF0000;
constexpr std::uint32_t GREEN = 0xFF00FF00;
constexpr std::uint32_t BLUE = 0xFF0000FF;

MATCHER_P(isColour, expected,
          "is about " + ::testing::PrintToString(reinterpret_cast<void*>(std::uintptr_t{expected}))) {
    *result_listener << std::hex << arg;
    const auto differs = [&](int shift) {
        return std::abs(int(arg >> shift & 0xFF) - int(expected >> shift & 0xFF)) > 2;
    };
    return !differs(0) && !differs(8) && !differs(16);
}

class OpenGLScene : public CameraScene {
protected:
    OpenGLScene() : CameraScene(Renderer::OpenGL, 50) {}

    static CompositingMode& compositing(Appearance& appearance, int blending = CompositingMode::REPLACE) {
        appearance.setCompositingMode(makeReference<CompositingMode>());
        appearance.compositingMode->setBlending(blending);
        return *appearance.compositingMode;
    }

    static Reference<Texture2D> fourColours() {
        return makeReference<Texture2D>(image(Image2D::RGBA, 2, 2, {RED, GREEN, BLUE, 0x00FFFFFF}));
    }

    void render(bool depthBuffer = true) {
        _g3d->bindTarget(_host.graphics(), depthBuffer, Graphics3D::TRUE_COLOR);
        _g3d->render(_world);
        _g3d->releaseTarget();
        look();
    }

    void look() {
        _frame = _host.frame();
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    }
};

TEST_F(OpenGLScene, DrawsTexturedFoggedAndBlendedMeshesOverTheBackground) {
    add(square(-3, 0, 0)).setTexture(0, fourColours());

    const auto fog = makeReference<Fog>();
    fog->setLinear(3, 7);
    fog->setColor(BLUE);
    add(square(0, 0, 0, RED)).setFog(fog);

    const auto haze = makeReference<Fog>();
    haze->setMode(Fog::EXPONENTIAL);
    haze->updateProperty(AnimationTrack::DENSITY, floats({0.25F}));
    add(square(0, -2.5F, 0)).setFog(haze);

    compositing(add(square(3, 0, 0, 0x80FF0000)), CompositingMode::ALPHA);
    render();

    EXPECT_THAT((std::array{at(-3.5F, 0.5F), at(-2.5F, 0.5F), at(-3.5F, -0.5F), at(-2.5F, -0.5F)}),
                ElementsAre(isColour(RED), isColour(GREEN), isColour(BLUE), isColour(WHITE)));
    EXPECT_THAT(at(0, 0), isColour(0xBF0040U));
    EXPECT_THAT(at(0, -2.5F), isColour(0x5E5E5EU));
    EXPECT_THAT(at(3, 0), isColour(0x902030U));
    EXPECT_THAT(at(1.05F, 0), isColour(SKY));
    EXPECT_THAT(at(0.95F, 0), isColour(0xBF0040U));
}

TEST_F(OpenGLScene, BlendsAndTexturesByEveryFunction) {
    Appearance& appearance = add(square(0, 0, 0, 0x80808040));

    const std::pair<int, std::uint32_t> blendings[] = {{CompositingMode::ALPHA_ADD, 0x608080},
                                                       {CompositingMode::MODULATE, 0x102018},
                                                       {CompositingMode::MODULATE_X2, 0x204030},
                                                       {CompositingMode::REPLACE, 0x808040}};
    for (const auto& [blending, expected] : blendings) {
        compositing(appearance, blending);
        render();
        EXPECT_THAT(at(0, 0), isColour(expected)) << blending;
    }

    appearance.setTexture(0, makeReference<Texture2D>(image(Image2D::RGBA, 1, 1, {0x80400080})));
    appearance.texture->blendColor = 0xFF0000;
    const std::pair<int, std::uint32_t> functions[] = {{Texture2D::FUNC_ADD, 0xC080C0},
                                                       {Texture2D::FUNC_BLEND, 0xA08020},
                                                       {Texture2D::FUNC_DECAL, 0x604060},
                                                       {Texture2D::FUNC_MODULATE, 0x200020},
                                                       {Texture2D::FUNC_REPLACE, 0x400080}};
    for (const auto& [function, expected] : functions) {
        appearance.texture->setBlending(function);
        render();
        EXPECT_THAT(at(0, 0), isColour(expected)) << function;
    }
}

TEST_F(OpenGLScene, WrapsAndMipmapsTextures) {
    const auto mesh = square(0, 0, 0);
    VertexBuffer& vertices = *mesh->getVertexBuffer();
    const auto texture = add(mesh).texture =
        makeReference<Texture2D>(image(Image2D::LUMINANCE, 2, 1, {BLACK, WHITE}));
    vertices.setTexCoords(0, vertices.texCoords, 1, floats({1, 0}));
    render();
    EXPECT_THAT(at(-0.5F, 0), isColour(BLACK));

    texture->setWrapping(Texture2D::WRAP_CLAMP, Texture2D::WRAP_REPEAT);
    render();
    EXPECT_THAT(at(-0.5F, 0), isColour(WHITE));

    vertices.setTexCoords(0, vertices.texCoords, 200, nullptr);
    texture->setFiltering(Texture2D::FILTER_NEAREST, Texture2D::FILTER_NEAREST);
    render();
    EXPECT_THAT(at(-0.5F, 0), isColour(0x808080U));
}

TEST_F(OpenGLScene, OrdersByLayerThenOpacityThenInReverse) {
    Appearance& first = add(square(0, 0, 0, RED));
    Appearance& second = add(square(0, 0, 0, GREEN));
    for (int filler = 0; filler < 40; ++filler) add(square(0, 0, 0, BLUE));
    render(false);
    EXPECT_THAT(at(0, 0), isColour(RED));

    compositing(second, CompositingMode::ALPHA);
    render(false);
    EXPECT_THAT(at(0, 0), isColour(GREEN));

    first.setLayer(1);
    render(false);
    EXPECT_THAT(at(0, 0), isColour(RED));
}

TEST_F(OpenGLScene, TestsDepthAndAlphaAndMasksWrites) {
    Appearance& behind = add(square(0, 0, 0, RED));
    Appearance& front = add(square(0, 0, 1, 0x80000000));
    behind.setLayer(1);
    const auto colourWith = [&](auto change) {
        change(compositing(front), compositing(behind));
        render();
        return at(0, 0);
    };

    EXPECT_THAT(colourWith([](auto&, auto&) {}), isColour(BLACK));
    EXPECT_THAT(colourWith([](auto& near, auto&) { near.setDepthWriteEnable(false); }), isColour(RED));
    EXPECT_THAT(colourWith([](auto&, auto& far) { far.setDepthTestEnable(false); }), isColour(RED));
    EXPECT_THAT(colourWith([](auto& near, auto&) { near.alphaThreshold = 0.6F; }), isColour(RED));
    EXPECT_THAT(colourWith([](auto& near, auto&) { near.alphaThreshold = 0.4F; }), isColour(BLACK));
    EXPECT_THAT(colourWith([](auto& near, auto&) { near.colorWriteEnable = false; }), isColour(SKY));

    _world->getChild(1)->setTranslation(0, 0, 0);
    EXPECT_THAT(colourWith([](auto&, auto& far) { far.depthOffsetUnits = -16; }), isColour(RED));
}

TEST_F(OpenGLScene, CullsByWindingAndShadesFlat) {
    const auto mesh = square(0, 0, 0);
    mesh->getVertexBuffer()->setColors(byteArray(3, {0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0}));
    const auto mode = add(mesh).polygonMode = makeReference<PolygonMode>();
    mode->setShading(PolygonMode::SHADE_FLAT);

    const std::tuple<int, int, bool> cases[] = {{PolygonMode::CULL_BACK, PolygonMode::WINDING_CCW, true},
                                                {PolygonMode::CULL_BACK, PolygonMode::WINDING_CW, false},
                                                {PolygonMode::CULL_FRONT, PolygonMode::WINDING_CCW, false},
                                                {PolygonMode::CULL_FRONT, PolygonMode::WINDING_CW, true},
                                                {PolygonMode::CULL_NONE, PolygonMode::WINDING_CW, true}};
    for (const auto& [culling, winding, shows] : cases) {
        mode->culling = culling;
        mode->winding = winding;
        render();
        EXPECT_THAT(at(-0.5F, -0.5F), isColour(shows ? RED : SKY)) << culling << " " << winding;
        EXPECT_THAT(at(0.5F, 0.5F), isColour(shows ? GREEN : SKY)) << culling << " " << winding;
    }
}

TEST_F(OpenGLScene, WalksGroupsAndSkeletonsAndSkipsWhatCannotBeDrawn) {
    const auto shape = square(0, 0, 0, RED);
    const auto skinned = makeReference<SkinnedMesh>();
    skinned->init(shape->getVertexBuffer(), arrayOf({shape->getIndexBuffer(0)}),
                  arrayOf({shape->getAppearance(0)}));
    skinned->skeleton = makeReference<World>();
    skinned->skeleton->addChild(square(3, 0, 0, GREEN));
    skinned->updateProperty(AnimationTrack::ORIENTATION, floats({0, 0, 1, 1}));
    skinned->setTranslation(-3, 0, 0);
    _world->addChild(skinned);
    _world->setTranslation(99, 0, 0);

    const auto hidden = makeReference<Group>();
    hidden->addChild(square(0, 0, 0));
    hidden->setRenderingEnable(false);
    _world->addChild(hidden);
    _world->addChild(makeReference<Mesh>());
    _world->addChild(makeReference<Mesh>(shape->getVertexBuffer(), shape->getIndexBuffer(0), nullptr));
    _world->addChild(makeReference<Sprite3D>());
    _world->addChild(makeReference<Sprite3D>(true, fourColours()->getImage(), shape->getAppearance(0)));
    add(square(3, 0, 0, BLUE)).setTexture(0, makeReference<Texture2D>(makeReference<Image2D>(0, nullptr)));
    render();

    EXPECT_THAT(at(-3.9F, 0.9F), isColour(RED));
    EXPECT_THAT(at(-3, 3), isColour(GREEN));
    EXPECT_THAT(at(0, 0), isColour(SKY));
    EXPECT_THAT(at(3, 0), isColour(BLUE));
}

TEST_F(OpenGLScene, DrawsTheBackgroundImageAsAnUpsideDownBandInEveryFrame) {
    _world->background->setImage(image(Image2D::RGB, 3, 2, {RED, RED, WHITE, GREEN, GREEN, WHITE}));
    add(square(0, 0, 0, BLUE));

    for (int frame = 0; frame < 2; ++frame) {
        render();
        EXPECT_THAT(
            (std::array{_frame.at(0, 0), _frame.at(0, 63), _frame.at(479, 0), _frame.at(0, 64), at(0, 0)}),
            ElementsAre(isColour(GREEN), isColour(RED), isColour(WHITE), isColour(SKY), isColour(BLUE)));
    }

    _world->background->setCrop(2, 0, 1, 2);
    _world->background->setImageMode(Background::REPEAT, Background::REPEAT);
    _world->background->setColor(RED);
    render();
    EXPECT_THAT(_frame.at(0, 0), isColour(WHITE));
    EXPECT_THAT(_frame.at(0, 64), isColour(SKY)) << "not cleared";

    _world->background->setCrop(0, 0, 0, 2);
    render();
    EXPECT_THAT(_frame.at(0, 0), isColour(RED));
}

TEST_F(OpenGLScene, UploadsOnlyWhatHasChanged) {
    const auto mesh = square(0, 0, 0);
    const auto colours = byteArray(3, {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255});
    const auto picture = image(Image2D::RGB, 1, 1, {WHITE});
    mesh->getVertexBuffer()->setColors(colours);
    add(mesh).setTexture(0, makeReference<Texture2D>(picture));
    _world->background->setImage(image(Image2D::RGB, 1, 1, {RED}));
    const auto uploadsOfAFrame = [this] {
        uploads = 0;
        render();
        return uploads;
    };

    EXPECT_EQ(uploadsOfAFrame(), 3);
    mesh->setTranslation(0, 0.1F, 0);
    EXPECT_EQ(uploadsOfAFrame(), 0);

    picture->set(arrayOf({0x00FF00}));
    EXPECT_EQ(uploadsOfAFrame(), 1);
    EXPECT_THAT(at(0, 0), isColour(GREEN));

    colours->set(0, 4, makeArray<char>(12));
    EXPECT_EQ(uploadsOfAFrame(), 1);
    EXPECT_THAT(at(0, 0), isColour(BLACK));
}

TEST_F(OpenGLScene, LeavesLater2DDrawingUndisturbed) {
    const auto picture = makeReference<Image>(host::Bitmap(30, 20, 0xC010E030));
    const auto paint = [&] {
        const auto g = _host.graphics();
        g->setColor(0x336699);
        g->fillRect(0, 0, 480, 320);
        g->drawImage(picture, 230, 150, 0);
        g->setARGBColor(0x80FF8000);
        g->fillRect(200, 140, 45, 45);
        look();
        return _frame;
    };
    const host::Bitmap expected = paint();

    Appearance& appearance = add(square(0, 0, 2));
    appearance.setTexture(0, fourColours());
    appearance.texture->setBlending(Texture2D::FUNC_ADD);
    appearance.setFog(makeReference<Fog>());
    CompositingMode& mode = compositing(appearance, CompositingMode::MODULATE);
    mode.alphaThreshold = 0.9F;
    mode.colorWriteEnable = false;

    render();
    EXPECT_TRUE(paint() == expected);

    _g3d->bindTarget(image(Image2D::RGB, 64, 64), true, 0);
    _g3d->render(_world);
    _g3d->releaseTarget();
    EXPECT_TRUE(paint() == expected) << "after an image target";
}

TEST_F(OpenGLScene, LeavesOutOnlyMeshesThatLieWhollyOffTheScreen) {
    // The left edge of the screen is x = -6. The first square reaches two pixels into it, the second ends two
    // pixels short of it, which is too close to leave it out.
    add(square(-6.95F, 0, 0, RED));
    add(square(-7.05F, 2.5F, 0, GREEN));
    const auto stretched = square(-9, -2.5F, 0, BLUE);
    add(stretched);
    const auto drawsOfAFrame = [this] {
        draws = 0;
        render();
        return draws;
    };

    EXPECT_EQ(drawsOfAFrame(), 2);
    EXPECT_THAT((std::array{_frame.at(0, 160), _frame.at(1, 160), _frame.at(2, 160), _frame.at(0, 60)}),
                ElementsAre(isColour(RED), isColour(RED), isColour(SKY), isColour(SKY)));

    // Moving its vertices brings the last one in.
    stretched->getVertexBuffer()->positions->set(
        0, 4, arrayFrom<char>(std::initializer_list<int>{-16, -16, 0, 64, -16, 0, -16, 16, 0, 64, 16, 0}));
    EXPECT_EQ(drawsOfAFrame(), 3);
    EXPECT_THAT(at(-5.5F, -2.5F), isColour(BLUE));
    EXPECT_THAT(at(-4.5F, -2.5F), isColour(SKY));
}

TEST_F(OpenGLScene, LeavesOutByTheCameraLastSetInTheSameBinding) {
    // A square at the origin, off the screen of a camera far to its right.
    const auto mesh = square(0, 0, 0, RED);
    const auto camera = _world->activeCamera;
    const auto placed = [](float x) {
        const auto transform = makeReference<Transform>();
        transform->postTranslate(x, 0, 4);
        return transform;
    };
    const auto drawsAfter = [&](auto step) {
        draws = 0;
        step();
        _g3d->render(mesh->getVertexBuffer(), mesh->getIndexBuffer(0), mesh->getAppearance(0),
                     makeReference<Transform>(), -1, nullptr);
        return draws;
    };

    _g3d->bindTarget(_host.graphics(), true, Graphics3D::TRUE_COLOR);
    EXPECT_EQ(drawsAfter([&] { _g3d->setCamera(camera, placed(20)); }), 0);
    EXPECT_EQ(drawsAfter([&] { _g3d->setCamera(camera, placed(0)); }), 1);
    _g3d->setCamera(camera, placed(20));
    _g3d->releaseTarget();

    // A new binding draws with whatever matrices OpenGL holds until a camera is set in it.
    _g3d->bindTarget(_host.graphics(), true, Graphics3D::TRUE_COLOR);
    EXPECT_EQ(drawsAfter([] {}), 1);
    _g3d->releaseTarget();
    look();
}

TEST_F(OpenGLScene, LeavesTheStateOfAMeshOffTheScreenToTheNextAsIfItWereDrawn) {
    // An unknown blending or texture function goes on with the one set last, so a mesh left out must still
    // set its own. Each square is drawn over the last, in the order of their layers; the middle one lies off
    // the screen, and is then moved into a corner clear of the point looked at.
    const auto textured = [](int function) {
        const auto texture = makeReference<Texture2D>(image(Image2D::RGBA, 1, 1, {WHITE}));
        texture->setBlending(function);
        return texture;
    };
    constexpr int UNKNOWN = 0;
    Appearance& first = add(square(0, 0, 0, 0x80FF0000));
    const auto middleSquare = square(-20, 0, 0, BLUE);
    Appearance& middle = add(middleSquare);
    Appearance& last = add(square(0, 0, 1, 0x8000FF00));
    middle.setLayer(1);
    last.setLayer(2);
    const auto atTheMiddle = [&] {
        middleSquare->setTranslation(-20, 0, 0);
        render();
        const std::uint32_t leftOut = at(0, 0);
        middleSquare->setTranslation(-5, 3, 0);
        render();
        EXPECT_THAT(at(-5, 3), ::testing::Not(isColour(SKY)));
        return std::pair(leftOut, at(0, 0));
    };

    compositing(first, CompositingMode::ALPHA_ADD);
    compositing(middle, CompositingMode::ALPHA);
    compositing(last, UNKNOWN);
    const auto [blendedLeftOut, blendedDrawn] = atTheMiddle();
    EXPECT_THAT(blendedLeftOut, isColour(blendedDrawn)) << "blending";

    for (Appearance* appearance : {&first, &middle, &last}) compositing(*appearance);
    first.setTexture(0, textured(Texture2D::FUNC_REPLACE));
    middle.setTexture(0, textured(Texture2D::FUNC_MODULATE));
    last.setTexture(0, textured(UNKNOWN));
    const auto [texturedLeftOut, texturedDrawn] = atTheMiddle();
    EXPECT_THAT(texturedLeftOut, isColour(texturedDrawn)) << "texturing";
    EXPECT_THAT(texturedDrawn, isColour(GREEN));
}

TEST_F(OpenGLScene, KeepsToTheClipAndTheViewport) {
    const auto g = _host.graphics();
    g->setColor(GREEN);
    g->fillRect(0, 0, 480, 320);
    g->translate(4, 5);
    g->setClip(6, 15, 200, 100);
    add(square(0, 0, 0, RED));

    _g3d->bindTarget(g, true, Graphics3D::TRUE_COLOR);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_THAT(viewport, ElementsAre(10, 200, 200, 100));
    EXPECT_TRUE(glIsEnabled(GL_MULTISAMPLE) && !glIsEnabled(GL_DITHER));
    _g3d->setViewport(0, 0, 120, 80);
    _g3d->render(_world);
    _g3d->releaseTarget();
    look();

    EXPECT_THAT((std::array{_frame.at(9, 20), _frame.at(10, 20), _frame.at(209, 119), _frame.at(209, 120),
                            _frame.at(60, 40)}),
                ElementsAre(isColour(GREEN), isColour(SKY), isColour(SKY), isColour(GREEN), isColour(RED)));

    _g3d->updateScreenMatrix();
    const Vector3 corner = transformed(_g3d->viewToScreen, {1, 1, 0});
    EXPECT_THAT((std::array{corner[0], corner[1]}), areNear({70, 30}));
}

TEST_F(OpenGLScene, CopesWithoutATargetACameraOrABackground) {
    add(square(0, 0, 0, RED));
    render();
    _world->setBackground(nullptr);
    _world->setActiveCamera(nullptr);

    _g3d->bindTarget(nullptr, true, 0);
    _g3d->setViewport(0, 0, 1, 1);
    _g3d->render(_world);
    _g3d->releaseTarget();
    look();
    EXPECT_THAT(at(0, 0), isColour(RED));

    render();
    EXPECT_THAT(at(0, 0), isColour(BLACK));
}

TEST(Graphics3D, IsSharedWhileHeldAndKeepsItsPropertiesToItself) {
    using java::lang::operator""_s;

    auto g3d = Graphics3D::getInstance();
    EXPECT_EQ(Graphics3D::getInstance(), g3d);
    EXPECT_FALSE(g3d->getProperties()->get("usesOpenGL"_s));

    g3d = nullptr;
    EXPECT_EQ(Graphics3D::instance, nullptr);
}

TEST(Graphics3D, ItsObjectsMayOutliveTheContext) {
    Reference<TriangleStripArray> survivor;
    {
        const TestHost host(Renderer::OpenGL);
        survivor = strips({0, 1, 2}, {3});
    }

    uploads = 0;
    survivor->update();
    survivor->duplicate();
    EXPECT_EQ(uploads, 0);
}

}  // namespace

}  // namespace rida::testing
