// Small scenes, and ways to look at them.
#pragma once

#include <gmock/gmock.h>

#include "javax/microedition/m3g/AnimationTrack.h"
#include "javax/microedition/m3g/Background.h"
#include "javax/microedition/m3g/Camera.h"
#include "javax/microedition/m3g/Graphics3D.h"
#include "javax/microedition/m3g/MorphingMesh.h"
#include "javax/microedition/m3g/SkinnedMesh.h"
#include "javax/microedition/m3g/Sprite3D.h"
#include "tests/support/TestHost.h"

namespace rida::testing {

using namespace com::halvora::memory;
using namespace javax::microedition::m3g;
using ::testing::ElementsAre;

inline auto areNear(const std::vector<float>& expected) {
    return ::testing::Pointwise(::testing::FloatNear(1e-4F), expected);
}

inline ArrayReference<float> floats(std::initializer_list<float> values) {
    return arrayOf(values);
}

inline Vector3 transformed(const Transform& transform, Vector3 point) {
    transform.transform(point[0], point[1], point[2]);
    return point;
}

inline Reference<VertexArray> byteArray(int components, std::initializer_list<int> values) {
    const auto array =
        makeReference<VertexArray>(static_cast<int>(values.size()) / components, components, 1);
    array->set(0, array->vertexCount, arrayFrom<char>(values));
    return array;
}

inline Reference<TriangleStripArray> strips(std::initializer_list<int> indices,
                                            std::initializer_list<int> lengths) {
    return makeReference<TriangleStripArray>(arrayOf(indices), arrayOf(lengths));
}

/// A square from -1 to 1 that faces +z, with a texture the right way up.
inline Reference<Mesh> square(float x, float y, float z, std::uint32_t argb = 0xFFFFFFFF) {
    const auto vertices = makeReference<VertexBuffer>();
    vertices->setPositions(byteArray(3, {-16, -16, 0, 16, -16, 0, -16, 16, 0, 16, 16, 0}), 1.0F / 16,
                           nullptr);
    vertices->setTexCoords(0, byteArray(2, {0, 1, 1, 1, 0, 0, 1, 0}), 1, nullptr);
    vertices->defaultColor = static_cast<int>(argb);

    const auto mesh = makeReference<Mesh>(vertices, strips({0, 1, 2, 3}, {4}), makeReference<Appearance>());
    mesh->setTranslation(x, y, z);
    return mesh;
}

/// Without pixels when none are given.
inline Reference<Image2D> image(int format, int width, int height,
                                const std::vector<std::uint32_t>& argb = {}) {
    const auto result = makeReference<Image2D>();
    result->format = format;
    result->width = width;
    result->height = height;
    if (!argb.empty()) result->set(arrayFrom<int>(argb));
    return result;
}

constexpr std::uint32_t SKY = 0xFF204060;

/// A world drawn by one renderer. The camera stands at z = 4, so that a unit in the plane z = 0 is 40 pixels.
class CameraScene : public ::testing::Test {
protected:
    CameraScene(Renderer renderer, float far) : _host(renderer) {
        const auto camera = makeReference<Camera>();
        camera->setPerspective(90, 1.5F, 1, far);
        camera->setTranslation(0, 0, 4);
        _world->setActiveCamera(camera);
        _world->setBackground(makeReference<Background>());
        _world->background->setColor(SKY);
    }

    Appearance& add(const Reference<Mesh>& mesh) {
        _world->addChild(mesh);
        return *mesh->getAppearance(0);
    }

    /// The pixel of the last frame at this point of the plane z = 0.
    std::uint32_t at(float x, float y) const {
        return _frame.at(240 + static_cast<int>(40 * x), 160 - static_cast<int>(40 * y));
    }

    TestHost _host;
    Reference<Graphics3D> _g3d = Graphics3D::getInstance();
    Reference<World> _world = makeReference<World>();
    host::Bitmap _frame;
};

}  // namespace rida::testing
