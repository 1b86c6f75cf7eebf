// One attribute of a run of vertices, in 8-bit or 16-bit components.
#pragma once

#include <cstdint>

#include "javax/microedition/m3g/Object3D.h"

namespace javax::microedition::m3g {

class VertexArray final : public Object3D {
public:
    static constexpr int MAX_VERTICES = 65535;

    VertexArray() = default;

    /// `bytesPerComponent` is 1 or 2. All values start as 0.
    VertexArray(int numVertices, int numComponents, int bytesPerComponent);

    /// A call whose range, length or component size does not fit changes nothing.
    void set(int firstVertex, int numVertices, const ArrayReference<short>& values);
    void set(int firstVertex, int numVertices, const ArrayReference<char>& values);

    /// The stored integer, signed.
    int valueAt(int vertex, int component) const {
        const std::size_t index = vertex * componentCount + component;
        return componentSize == 1 ? byteValues[index] : shortValues[index];
    }

    /// Only the software renderer needs them, so under OpenGL this does nothing.
    void updateReferenceIndices();

    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    std::vector<std::int8_t> byteValues;
    std::vector<std::int16_t> shortValues;
    std::vector<float> floatValues;     ///< bytes divided by 256, shorts by 64
    std::vector<int> referenceIndices;  ///< for each vertex, the first that has the same components
    int vertexCount = 0;
    int componentSize = 0;
    int componentCount = 0;
    int version = 0;  ///< grows with every change
    int precisionBits = 0;
    bool referenceIndicesStale = false;
    bool setByApplication = false;  ///< the values came through `set`, not from a file

private:
    Reference<Object3D> getDublicate() const override;

    void allocate(int numVertices, int numComponents, int bytesPerComponent);
    void refresh();

    template <typename Value, typename Stored>
    void copyValues(int firstVertex, int numVertices, std::span<Value> values, std::vector<Stored>& store);
};

}  // namespace javax::microedition::m3g
