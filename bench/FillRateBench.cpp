// One scene through both renderers. Run with LP_NUM_THREADS=0 to hold Mesa to one thread as well.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <random>

#include "com/halvora/platform/host/HeadlessHost.h"
#include "javax/microedition/lcdui/GraphicsFlusher.h"
#include "javax/microedition/m3g/Graphics3D.h"

namespace {

namespace host = com::halvora::platform::host;
using namespace com::halvora::memory;
using namespace javax::microedition::m3g;
using javax::microedition::lcdui::GraphicsFlusher;

constexpr int WIDTH = 480;
constexpr int HEIGHT = 320;
constexpr int LAYERS = 4;
constexpr int COLUMNS = 15;
constexpr int ROWS = 10;
constexpr int TEXTURE_SIDE = 256;

/// A grid that fills a view of 90 degrees, and is half as far again at the top as at the bottom.
Reference<VertexBuffer> tiltedGrid(float distance) {
    constexpr int VERTEX_COUNT = (COLUMNS + 1) * (ROWS + 1);
    constexpr float STEPS_PER_UNIT = 64;

    std::vector<short> positions;
    std::vector<char> texCoords;
    for (int row = 0; row <= ROWS; ++row) {
        const float y = 1 - 2.0F * row / ROWS;
        const float depth = STEPS_PER_UNIT * distance / (1 - y / 5);
        for (int column = 0; column <= COLUMNS; ++column) {
            const float x = (2.0F * column / COLUMNS - 1) * WIDTH / HEIGHT;
            for (const float value : {x * depth, y * depth, -depth})
                positions.push_back(static_cast<short>(value));
            texCoords.insert(texCoords.end(), {static_cast<char>(column), static_cast<char>(row)});
        }
    }

    const auto positionArray = makeReference<VertexArray>(VERTEX_COUNT, 3, 2);
    positionArray->set(0, VERTEX_COUNT, arrayFrom<short>(positions));
    const auto texCoordArray = makeReference<VertexArray>(VERTEX_COUNT, 2, 1);
    texCoordArray->set(0, VERTEX_COUNT, arrayFrom<char>(texCoords));

    const auto vertices = makeReference<VertexBuffer>();
    vertices->setPositions(positionArray, 1, nullptr);
    vertices->setTexCoords(0, texCoordArray, 1.0F / 8, nullptr);
    return vertices;
}

Reference<TriangleStripArray> gridStrips() {
    std::vector<int> indices;
    for (int top = 0; top < ROWS * (COLUMNS + 1); ++top)
        indices.insert(indices.end(), {top, top + COLUMNS + 1});
    return makeReference<TriangleStripArray>(arrayFrom<int>(indices),
                                             arrayFrom<int>(std::vector(ROWS, 2 * (COLUMNS + 1))));
}

/// No texel is black, so a black pixel is one that was not drawn.
Reference<Texture2D> noise() {
    std::vector<int> texels(TEXTURE_SIDE * TEXTURE_SIDE);
    std::ranges::generate(
        texels, [random = std::mt19937()]() mutable { return static_cast<int>(random() | 0xFF808080); });

    const auto image = makeReference<Image2D>();
    image->format = Image2D::RGBA;
    image->width = image->height = TEXTURE_SIDE;
    image->set(arrayFrom<int>(texels));

    const auto texture = makeReference<Texture2D>(image);
    texture->setBlending(Texture2D::FUNC_REPLACE);
    return texture;
}

/// Drawn from back to front, so that every pixel of every layer passes the depth test.
Reference<World> layers() {
    const auto world = makeReference<World>();
    world->setActiveCamera(makeReference<Camera>());
    world->activeCamera->setPerspective(90, static_cast<float>(WIDTH) / HEIGHT, 1, 100);

    const auto texture = noise();
    for (int layer = 0; layer < LAYERS; ++layer) {
        const auto appearance = makeReference<Appearance>();
        appearance->setLayer(layer);
        appearance->setTexture(0, texture);
        appearance->setPolygonMode(makeReference<PolygonMode>());
        appearance->polygonMode->setPerspectiveCorrectionEnable(true);
        world->addChild(makeReference<Mesh>(tiltedGrid(40.0F - 8 * layer), gridStrips(), appearance));
    }
    return world;
}

void drawLayers(benchmark::State& state) {
    const auto graphics = GraphicsFlusher::getInstance().graphics();
    const auto g3d = Graphics3D::getInstance();
    const auto world = layers();
    const auto drawFrame = [&] {
        g3d->bindTarget(graphics, true, 0);
        g3d->render(world);
        g3d->releaseTarget();
        if (host::screen().renderer() == host::Renderer::OpenGL) glFinish();
    };

    drawFrame();  // the driver compiles its shaders
    for ([[maybe_unused]] auto iteration : state) drawFrame();

    const host::Bitmap frame = graphics->readPixels();
    const auto drawn =
        std::ranges::count_if(frame.pixels, [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0; });
    state.counters["covered"] = static_cast<double>(drawn) / (WIDTH * HEIGHT);
    state.counters["pixels"] = {static_cast<double>(LAYERS * drawn),
                                benchmark::Counter::kIsIterationInvariantRate};
}

void fillRate(benchmark::State& state, host::Renderer renderer) {
    const host::TemporaryFolder folder;
    const host::HeadlessHost host(std::make_unique<host::Files>(folder.path(), folder.path()), renderer);
    if (host::screen().renderer() != renderer) return state.SkipWithError("there is no OpenGL");

    drawLayers(state);
    GraphicsFlusher::deleteInstance();
}

BENCHMARK_CAPTURE(fillRate, software, host::Renderer::Software)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fillRate, openGL, host::Renderer::OpenGL)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
