#include "javax/microedition/m3g/VertexBuffer.h"

#include <algorithm>

#include "com/halvora/m3g/FixedColor.h"
#include "com/halvora/m3g/M3GObjectList.h"
#include "javax/microedition/m3g/AnimationTrack.h"
#include "javax/microedition/m3g/Graphics3D.h"

namespace javax::microedition::m3g {
namespace {

using com::halvora::memory::arrayFrom;
using StagedVertex = VertexBuffer::StagedVertex;

static_assert(sizeof(StagedVertex) == 24);
static_assert(sizeof(VertexBuffer::Vertex) == 21 * 4);

float biasAt(const ArrayReference<float>& bias, int component) {
    return bias.hasIndex(component) ? bias[component] : 0;
}

ClientArrayState switchClientArray(GLenum array, bool enable) {
    (enable ? glEnableClientState : glDisableClientState)(array);
    return enable ? ClientArrayState::Enabled : ClientArrayState::Disabled;
}

}  // namespace

void ClearVertexBufferStates() {
    vertexBufferState = colorBufferState = texCoordBufferState = ClientArrayState::Unknown;
}

int VertexBuffer::getVertexCount() const {
    for (const VertexArray* array : {positions.get(), normals.get(), colors.get(), texCoords.get()}) {
        if (array) return array->vertexCount;
    }
    return 0;
}

void VertexBuffer::setPositions(const Reference<VertexArray>& array, float scale,
                                const ArrayReference<float>& bias) {
    positions = array;
    positionScale = scale;
    positionBias = bias;
    positionsVersion.forget();
    boundsVersion.forget();
    ensureWorkingBlock();
}

void VertexBuffer::setColors(const Reference<VertexArray>& array) {
    colors = array;
    colorsVersion.forget();
    ensureWorkingBlock();
}

void VertexBuffer::setTexCoords(int index, const Reference<VertexArray>& array, float scale,
                                const ArrayReference<float>& bias) {
    if (index != 0) return;

    texCoords = array;
    texCoordScale = scale;
    if (bias) texCoordBias = arrayFrom<float>(bias.span());
    texCoordsVersion.forget();
    ensureWorkingBlock();
}

void VertexBuffer::ensureWorkingBlock() {
    if (std::ssize(vertices) < getVertexCount()) vertices.resize(getVertexCount());
}

const VertexArray* VertexBuffer::ifUsable(const Reference<VertexArray>& array, int fewest, int most) const {
    const bool fits = array && array->vertexCount == getVertexCount() && array->componentCount >= fewest &&
                      array->componentCount <= most;
    return fits ? array.get() : nullptr;
}

const VertexArray* VertexBuffer::usablePositions() const {
    return ifUsable(positions, 3, 3);
}

const VertexArray* VertexBuffer::usableNormals() const {
    return ifUsable(normals, 3, 3);
}

const VertexArray* VertexBuffer::usableColors() const {
    return colors && colors->componentSize == 1 ? ifUsable(colors, 3, 4) : nullptr;
}

const VertexArray* VertexBuffer::usableTexCoords() const {
    return ifUsable(texCoords, 2, 4);
}

Transform VertexBuffer::scaleAndBias(float scale) const {
    // clang-format off
    return Transform::fromRows({scale, 0,     0,     biasAt(positionBias, 0),
                                0,     scale, 0,     biasAt(positionBias, 1),
                                0,     0,     scale, biasAt(positionBias, 2),
                                0,     0,     0,     1});
    // clang-format on
}

Transform VertexBuffer::positionTransform() const {
    if (positions->componentSize == 1) return scaleAndBias(positionScale * 256);

    // Quirk: 16-bit positions from `set` are drawn in 64ths, without scale or bias; the track is built so.
    // Those from a file come out 1024 times their nominal size, which the models' scales allow for.
    return positions->setByApplication ? Transform() : scaleAndBias(positionScale * 65536);
}

VertexBuffer::TexCoordMapping VertexBuffer::texCoordMapping() const {
    // Quirk: the factor undoes the float copy of bytes, so 16-bit coordinates come out four times as large.
    // The stride is the array's own: coordinates with three or four components would otherwise be read as if
    // they had two, and every vertex after the first would take values that belong to other vertices.
    return {texCoords->floatValues.data(),
            texCoords->componentCount,
            256 * texCoordScale,
            {biasAt(texCoordBias, 0), biasAt(texCoordBias, 1)}};
}

bool VertexBuffer::StagedVersion::catchUp(const VertexArray* array) {
    if (!array || (_isKnown && _version == array->version)) return false;

    _isKnown = true;
    _version = array->version;
    return true;
}

void VertexBuffer::stage() {
    const int count = getVertexCount();
    if (count != std::ssize(stagedVertices)) {
        stagedVertices.assign(count, {});
        for (StagedVersion* version : {&positionsVersion, &colorsVersion, &texCoordsVersion})
            version->forget();
    }

    const bool positionsChanged = positionsVersion.catchUp(usablePositions());
    const bool colorsChanged = colorsVersion.catchUp(usableColors());
    const bool texCoordsChanged = texCoordsVersion.catchUp(usableTexCoords());
    if (!positionsChanged && !colorsChanged && !texCoordsChanged) return;

    for (int index = 0; index < count; ++index) {
        StagedVertex& vertex = stagedVertices[index];
        if (positionsChanged) std::copy_n(&positions->floatValues[3 * index], 3, vertex.position.begin());
        if (colorsChanged) vertex.rgba = rgbaAt(index);
        if (texCoordsChanged) vertex.texCoord = texCoordAt(index);
    }
    uploadPending = true;
}

void VertexBuffer::updateBuffer(const SkinnedMesh* skin) {
    stage();

    if (skin) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        setClientArrays(reinterpret_cast<std::uintptr_t>(stagedVertices.data()));
    } else {
        bufferName.bind();
        if (std::exchange(uploadPending, false)) {
            glBufferData(GL_ARRAY_BUFFER, std::span(stagedVertices).size_bytes(), stagedVertices.data(),
                         GL_STATIC_DRAW);
        }
        setClientArrays(0);
    }

    if (positions) Graphics3D::transformGL(positionTransform());
}

void VertexBuffer::setClientArrays(std::uintptr_t start) const {
    constexpr GLsizei STRIDE = sizeof(StagedVertex);
    const auto field = [start](std::size_t offset) { return reinterpret_cast<const void*>(start + offset); };

    glVertexPointer(3, GL_FLOAT, STRIDE, field(offsetof(StagedVertex, position)));
    vertexBufferState = switchClientArray(GL_VERTEX_ARRAY, usablePositions());

    glColorPointer(4, GL_UNSIGNED_BYTE, STRIDE, field(offsetof(StagedVertex, rgba)));
    colorBufferState = switchClientArray(GL_COLOR_ARRAY, usableColors());
    if (!usableColors()) {
        const auto [red, green, blue, alpha] = com::halvora::m3g::fixedColor(defaultColor);
        glColor4x(red, green, blue, alpha);
    }

    glClientActiveTexture(GL_TEXTURE0);
    glTexCoordPointer(2, GL_FLOAT, STRIDE, field(offsetof(StagedVertex, texCoord)));
    texCoordBufferState = switchClientArray(GL_TEXTURE_COORD_ARRAY, usableTexCoords());
}

bool VertexBuffer::isCompatible(const AnimationTrack& track) const {
    return track.targets({AnimationTrack::ALPHA, AnimationTrack::COLOR}) || Object3D::isCompatible(track);
}

void VertexBuffer::applyProperty(int property, const ArrayReference<float>& value) {
    switch (property) {
        case AnimationTrack::ALPHA: defaultColor = combineColor(getColor(value), defaultColor); break;
        case AnimationTrack::COLOR: defaultColor = combineColor(defaultColor, getColor(value)); break;
        default: Object3D::applyProperty(property, value);
    }
}

Reference<Object3D> VertexBuffer::getDublicate() const {
    const auto copy = makeReference<VertexBuffer>();
    copy->defaultColor = defaultColor;
    copy->normals = normals;
    copy->setPositions(positions, positionScale, positionBias);
    copy->setColors(colors);
    copy->setTexCoords(0, texCoords, texCoordScale, texCoordBias);
    return copy;
}

void VertexBuffer::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    defaultColor = stream.readColorRGBA();
    positions = objects.read<VertexArray>(stream);
    positionBias = arrayFrom<float>(stream.readVector3D());
    positionScale = stream.readFloat32();
    normals = objects.read<VertexArray>(stream);
    colors = objects.read<VertexArray>(stream);
    readTexCoords(stream, objects);

    const bool allUsable = usablePositions() == positions.get() && usableNormals() == normals.get() &&
                           usableColors() == colors.get() && usableTexCoords() == texCoords.get();
    if (stream.require(allUsable, "the arrays of a vertex buffer do not fit it")) ensureWorkingBlock();
}

void VertexBuffer::readTexCoords(M3GInputStream& stream, M3GObjectList& objects) {
    constexpr int UNIT_SIZE = M3GObjectList::INDEX_SIZE + 4 * sizeof(float);

    const int units = stream.readCount(UNIT_SIZE);
    for (int unit = 0; unit < units; ++unit) {
        const auto array = objects.read<VertexArray>(stream);
        const auto bias = arrayFrom<float>(stream.readVector3D());
        setTexCoords(unit, array, stream.readFloat32(), bias);
    }
}

}  // namespace javax::microedition::m3g
