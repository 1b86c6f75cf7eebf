// Triangle strips, given by their indices or as consecutive vertices.
#pragma once

#include <array>
#include <cstdint>

#include "com/halvora/m3g/OpenGLName.h"
#include "javax/microedition/m3g/IndexBuffer.h"

namespace javax::microedition::m3g {

class TriangleStripArray final : public IndexBuffer {
public:
    using Triangle = std::array<int, 3>;

    TriangleStripArray() = default;

    /// Copies both arrays. The strips need not use every index; if they ask for more, nothing is drawn.
    TriangleStripArray(const ArrayReference<int>& newIndices, const ArrayReference<int>& lengths);

    bool isExplicit() const { return indices != nullptr; }

    /// Whether the strips are sound and name only vertices below the count.
    bool fits(int vertexCount) const { return verticesNeeded <= vertexCount; }

    /// Calls `visit(triangle, isOdd)`. The odd triangles of a strip are wound the other way round.
    template <typename Visitor>
    void forEachTriangle(Visitor&& visit) const {
        int start = 0;
        for (const int length : stripLengths) {
            for (int number = 0; number + 2 < length; ++number) {
                const int first = start + number;
                visit(Triangle{indexAt(first), indexAt(first + 1), indexAt(first + 2)}, number % 2 != 0);
            }
            start += length;
        }
    }

    /// Checks the strips and, under OpenGL, joins and uploads them.
    void update();

    /// Draws all strips with one call, from the vertex buffer that is set up.
    void drawGL();

    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    int firstIndex = -1;          ///< of implicit strips
    ArrayReference<int> indices;  ///< null for implicit strips
    ArrayReference<int> stripLengths;
    ArrayReference<std::uint16_t> stripIndices;  ///< all strips stitched into one; only under OpenGL

private:
    /// More vertices than any buffer has.
    static constexpr int UNSOUND = std::numeric_limits<int>::max();

    Reference<Object3D> getDublicate() const override;

    int indexAt(int position) const { return indices ? indices[position] : firstIndex + position; }
    int countVerticesNeeded() const;
    void joinStrips();
    void upload();

    com::halvora::m3g::OpenGLName bufferName{com::halvora::m3g::OpenGLName::Kind::IndexBuffer};
    int verticesNeeded = 0;
};

inline TriangleStripArray& IndexBuffer::strips() {
    return static_cast<TriangleStripArray&>(*this);
}

}  // namespace javax::microedition::m3g
