// Fills a vertex buffer's working records for the software renderer.

#include <algorithm>
#include <span>

#include "com/halvora/m3g/software/SoftwareFog.h"
#include "com/halvora/m3g/software/SoftwareLighting.h"
#include "java/lang/Math.h"
#include "javax/microedition/m3g/VertexBuffer.h"

namespace javax::microedition::m3g {
namespace {

using com::halvora::m3g::SoftwareFog;
using com::halvora::m3g::SoftwareLighting;
using java::lang::Math;

int toFixed(float value, int bits) {
    return Math::saturatingInt(value * static_cast<float>(1 << bits));
}

std::uint32_t toArgb(const std::array<std::uint8_t, 4>& rgba) {
    const auto [red, green, blue, alpha] = rgba;
    return static_cast<std::uint32_t>(alpha << 24 | red << 16 | green << 8 | blue);
}

float rowTimes(const Transform& transform, int row, const float* point) {
    return transform.at(row, 0) * point[0] + transform.at(row, 1) * point[1] +
           transform.at(row, 2) * point[2] + transform.at(row, 3);
}

std::array<int, 3> unitNormal(const VertexArray& normals, int vertex, const Transform& transform) {
    const auto component = [&](int axis) { return static_cast<float>(normals.valueAt(vertex, axis)); };
    float x = component(0), y = component(1), z = component(2);
    transform.transformNormal(x, y, z);

    const float length = std::hypot(x, y, z);
    const auto scaled = [length](float value) {
        return toFixed(value / length, SoftwareLighting::NORMAL_BITS);
    };
    return {scaled(x), scaled(y), scaled(z)};
}

}  // namespace

void VertexBuffer::transformToScreen(Transform modelToScreen, const SoftwareFog& fog) {
    modelToScreen.mulLeft(positionTransform());
    const float* position = usablePositions()->floatValues.data();
    const bool isColoured = usableColors() != nullptr;
    const bool isTextured = usableTexCoords() != nullptr;
    const TexCoordMapping mapping = isTextured ? texCoordMapping() : TexCoordMapping{};

    vertices.resize(getVertexCount());
    for (int i = 0; i < std::ssize(vertices); ++i, position += 3) {
        Vertex& vertex = vertices[i];
        vertex.x = toFixed(rowTimes(modelToScreen, 0, position), 12);
        vertex.y = toFixed(rowTimes(modelToScreen, 1, position), 12);
        vertex.z = toFixed(rowTimes(modelToScreen, 2, position), 12);
        vertex.w = toFixed(rowTimes(modelToScreen, 3, position), 16);
        vertex.project();
        vertex.fog = fog.factorAt(vertex.z);

        vertex.argb = isColoured ? toArgb(rgbaAt(i)) : static_cast<std::uint32_t>(defaultColor);

        const auto [s, t] = isTextured ? mapping.at(i) : std::array<float, 2>();
        vertex.s = toFixed(s, 16);
        vertex.t = toFixed(t, 16);
    }
}

const VertexBuffer::Bounds& VertexBuffer::positionBounds() {
    const VertexArray& array = *usablePositions();
    if (!boundsVersion.catchUp(&array)) return bounds;

    const std::span<const float> values(array.floatValues.data(), 3 * std::size_t(array.vertexCount));
    bounds = {};
    for (std::size_t first = 0; first < values.size(); first += 3) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const float value = values[first + axis];
            bounds.least[axis] = first == 0 ? value : std::min(bounds.least[axis], value);
            bounds.most[axis] = first == 0 ? value : std::max(bounds.most[axis], value);
        }
    }
    return bounds;
}

void VertexBuffer::transformToView(const Transform& modelToView) {
    Transform toView = modelToView;
    toView.mulLeft(positionTransform());
    const float* position = usablePositions()->floatValues.data();
    const VertexArray* const normalArray = usableNormals();

    vertices.resize(getVertexCount());
    for (int i = 0; i < std::ssize(vertices); ++i, position += 3) {
        for (int axis = 0; axis < 3; ++axis)
            vertices[i].viewPosition[axis] = toFixed(rowTimes(toView, axis, position), 16);
        vertices[i].viewNormal =
            normalArray ? unitNormal(*normalArray, i, modelToView) : std::array<int, 3>();
    }
}

}  // namespace javax::microedition::m3g
