#include "javax/microedition/m3g/TriangleStripArray.h"

#include <GLES/gl.h>

#include <algorithm>

#include "com/halvora/m3g/M3GInputStream.h"
#include "javax/microedition/m3g/VertexArray.h"

namespace javax::microedition::m3g {
namespace {

using com::halvora::m3g::usesOpenGL;
using com::halvora::memory::arrayFrom;

// A record's encoding is this flag or not, plus the position of its index size in the table.
constexpr int EXPLICIT_ENCODING = 0x80;
constexpr std::array INDEX_SIZES{4, 1, 2};

ArrayReference<int> readNumbers(M3GInputStream& stream, int size) {
    const ArrayReference<int> numbers = makeArray<int>(stream.readCount(size));
    for (int& number : numbers) number = stream.readUnsigned(size);
    return numbers;
}

}  // namespace

TriangleStripArray::TriangleStripArray(const ArrayReference<int>& newIndices,
                                       const ArrayReference<int>& lengths)
    : indices(arrayFrom<int>(newIndices.span())), stripLengths(arrayFrom<int>(lengths.span())) {
    update();
}

void TriangleStripArray::update() {
    verticesNeeded = countVerticesNeeded();
    if (verticesNeeded == UNSOUND || !usesOpenGL()) return;

    joinStrips();
    upload();
}

int TriangleStripArray::positionCount() const {
    std::int64_t sum = 0;
    for (const int length : stripLengths) sum += length;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, UNSOUND));
}

int TriangleStripArray::countVerticesNeeded() const {
    std::int64_t used = 0;
    for (const int length : stripLengths) {
        if (length <= 0) return UNSOUND;
        used += length;
    }
    if (used > (isExplicit() ? indices.length() : VertexArray::MAX_VERTICES)) return UNSOUND;

    int needed = 0;
    for (int position = 0; position < used; ++position) {
        const int index = indexAt(position);
        if (index < 0 || index >= VertexArray::MAX_VERTICES) return UNSOUND;
        needed = std::max(needed, index + 1);
    }
    return needed;
}

/// Repeated indices bridge the gaps with triangles of no area. Every strip starts at an even position, so
/// that it keeps its winding.
void TriangleStripArray::joinStrips() {
    std::vector<int> joined;
    int position = 0;
    for (const int length : stripLengths) {
        if (!joined.empty()) joined.insert(joined.end(), {joined.back(), indexAt(position)});
        if (joined.size() % 2 != 0) joined.push_back(indexAt(position));
        for (const int end = position + length; position < end; ++position)
            joined.push_back(indexAt(position));
    }
    stripIndices = arrayFrom<std::uint16_t>(joined);
}

void TriangleStripArray::upload() {
    bufferName.bind();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, stripIndices.span().size_bytes(), stripIndices.begin(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void TriangleStripArray::drawGL() {
    if (!stripIndices) return;

    bufferName.bind();
    glDrawElements(GL_TRIANGLE_STRIP, stripIndices.length(), GL_UNSIGNED_SHORT, nullptr);
}

Reference<Object3D> TriangleStripArray::getDublicate() const {
    const auto copy = makeReference<TriangleStripArray>();
    copy->firstIndex = firstIndex;
    copy->indices = indices;
    copy->stripLengths = stripLengths;
    copy->stripIndices = stripIndices;
    copy->verticesNeeded = verticesNeeded;
    if (stripIndices && usesOpenGL()) copy->upload();
    return copy;
}

void TriangleStripArray::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    const int encoding = stream.readByte();
    const int sizeCode = encoding & ~EXPLICIT_ENCODING;
    if (!stream.require(sizeCode < std::ssize(INDEX_SIZES), "triangle strips have an unknown encoding"))
        return;

    if ((encoding & EXPLICIT_ENCODING) != 0) {
        indices = readNumbers(stream, INDEX_SIZES[sizeCode]);
    } else {
        firstIndex = stream.readUnsigned(INDEX_SIZES[sizeCode]);
    }
    stripLengths = readNumbers(stream, sizeof(std::uint32_t));

    update();
    stream.require(verticesNeeded != UNSOUND, "triangle strips have an impossible length or index");
}

}  // namespace javax::microedition::m3g
