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

    /// Calls `visit(triangle, isOdd)`. The odd triangles of a strip are wound the other way round. The strips
    /// must be sound.
    template <typename Visitor>
    void forEachTriangle(Visitor&& visit) const {
        if (isExplicit()) {
            const std::span<const int> used = indices.span(0, positionCount());
            forEachTriangle(visit, [used](int position) { return used[position]; });
        } else {
            forEachTriangle(visit, [this](int position) { return firstIndex + position; });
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

    /// The sum of the strips' lengths, as far as an `int` holds it.
    int positionCount() const;

    /// `at(position)` gives the index at each position.
    template <typename Visitor, typename Indices>
    void forEachTriangle(Visitor& visit, const Indices& at) const {
        int start = 0;
        for (const int length : stripLengths.span()) {
            for (int number = 0; number + 2 < length; ++number) {
                const int first = start + number;
                visit(Triangle{at(first), at(first + 1), at(first + 2)}, number % 2 != 0);
            }
            start += length;
        }
    }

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
