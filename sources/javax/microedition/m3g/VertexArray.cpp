#include "javax/microedition/m3g/VertexArray.h"

#include <algorithm>
#include <numeric>

#include "com/halvora/m3g/M3GInputStream.h"
#include "com/halvora/m3g/OpenGLName.h"

namespace javax::microedition::m3g {
namespace {

constexpr int PLAIN_ENCODING = 0;
constexpr int DELTA_ENCODING = 1;
constexpr int MAX_COMPONENTS = 4;

/// A delta is added to the same component of the vertex before, and wraps round.
template <typename Stored>
void readValues(M3GInputStream& stream, std::vector<Stored>& store, std::size_t componentCount,
                bool areDeltas) {
    for (std::size_t index = 0; index < store.size(); ++index) {
        const int previous = areDeltas && index >= componentCount ? store[index - componentCount] : 0;
        store[index] = static_cast<Stored>(previous + stream.readUnsigned(sizeof(Stored)));
    }
}

}  // namespace

VertexArray::VertexArray(int numVertices, int numComponents, int bytesPerComponent) {
    allocate(std::max(numVertices, 0), std::max(numComponents, 0), bytesPerComponent);
}

void VertexArray::allocate(int numVertices, int numComponents, int bytesPerComponent) {
    vertexCount = numVertices;
    componentCount = numComponents;
    componentSize = bytesPerComponent;

    const std::size_t count = static_cast<std::size_t>(vertexCount) * componentCount;
    byteValues.assign(componentSize == 1 ? count : 0, 0);
    shortValues.assign(componentSize == 1 ? 0 : count, 0);
    floatValues.assign(count, 0);
    referenceIndices.assign(vertexCount, 0);
    referenceIndicesStale = true;
}

void VertexArray::set(int firstVertex, int numVertices, const ArrayReference<short>& values) {
    if (componentSize != 1) copyValues(firstVertex, numVertices, values.span(), shortValues);
}

void VertexArray::set(int firstVertex, int numVertices, const ArrayReference<char>& values) {
    if (componentSize == 1) copyValues(firstVertex, numVertices, values.span(), byteValues);
}

template <typename Value, typename Stored>
void VertexArray::copyValues(int firstVertex, int numVertices, std::span<Value> values,
                             std::vector<Stored>& store) {
    if (!com::halvora::memory::isRangeInside(firstVertex, numVertices, vertexCount)) return;
    const int count = numVertices * componentCount;
    if (count > std::ssize(values)) return;

    std::copy_n(values.begin(), count, store.begin() + firstVertex * componentCount);
    refresh();
    setByApplication = true;
}

void VertexArray::refresh() {
    ++version;
    if (componentSize == 1) {
        precisionBits = 8;
        std::ranges::transform(byteValues, floatValues.begin(), [](float value) { return value / 256; });
    } else {
        precisionBits = 15;
        std::ranges::transform(shortValues, floatValues.begin(), [](float value) { return value / 64; });
    }

    referenceIndicesStale = true;
    updateReferenceIndices();
}

void VertexArray::updateReferenceIndices() {
    if (com::halvora::m3g::usesOpenGL() || !referenceIndicesStale) return;

    // The float copy is exact, so it orders the vertices as either store would.
    const auto componentsOf = [this](int vertex) {
        return std::span(floatValues).subspan(vertex * componentCount, componentCount);
    };
    const auto precedes = [&](int a, int b) {
        return std::ranges::lexicographical_compare(componentsOf(a), componentsOf(b));
    };

    std::vector<int> order(vertexCount);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, precedes);

    int head = -1;
    for (const int vertex : order) {
        if (head < 0 || precedes(head, vertex)) head = vertex;
        referenceIndices[vertex] = head;
    }
    referenceIndicesStale = false;
}

Reference<Object3D> VertexArray::getDublicate() const {
    const auto copy = makeReference<VertexArray>(vertexCount, componentCount, componentSize);
    copy->byteValues = byteValues;
    copy->shortValues = shortValues;
    copy->floatValues = floatValues;
    copy->referenceIndices = referenceIndices;
    copy->referenceIndicesStale = referenceIndicesStale;
    return copy;
}

void VertexArray::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    const int size = stream.readByte();
    const int components = stream.readByte();
    const int encoding = stream.readByte();
    const int count = stream.readUInt16();

    stream.require((size == 1 || size == 2) && components >= 1 && components <= MAX_COMPONENTS,
                   "a vertex array has impossible components");
    stream.require(encoding == PLAIN_ENCODING || encoding == DELTA_ENCODING,
                   "a vertex array has an unknown encoding");
    if (!stream.holds(count, components * size)) return;

    allocate(count, components, size);
    if (size == 1) {
        readValues(stream, byteValues, components, encoding == DELTA_ENCODING);
    } else {
        readValues(stream, shortValues, components, encoding == DELTA_ENCODING);
    }
    refresh();
    setByApplication = false;
}

}  // namespace javax::microedition::m3g
