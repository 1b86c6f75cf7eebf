// Tells OpenGL's path which meshes it can leave out because nothing of them could reach a pixel.
#pragma once

#include <initializer_list>

#include "javax/microedition/m3g/VertexBuffer.h"

namespace com::halvora::m3g {

using javax::microedition::m3g::Transform;
using javax::microedition::m3g::VertexBuffer;

/// OpenGL's clip volume, `-w <= x, y, z <= w`, seen from some space. Each of its six sides bounds a
/// half-space that is linear in that space's coordinates, so a box whose corners all lie beyond one side
/// holds no point, and no piece of a triangle, that could be drawn.
class ClipVolume {
public:
    ClipVolume() = default;

    /// The product of `toClip`, leftmost first, maps the space to clip coordinates, as OpenGL's matrix stacks
    /// multiply them: the projection, then the model-view matrices. The viewport's size, in pixels, sets the
    /// margin beyond its edges.
    ClipVolume(std::initializer_list<const Transform*> toClip, int viewportWidth, int viewportHeight);

    /// The same volume, seen from a space that the product of `toHere` maps into this one.
    ClipVolume seenFrom(std::initializer_list<const Transform*> toHere) const;

    /// Whether the box lies beyond one side by a clear margin: more than OpenGL's single floats could round a
    /// corner by, and also a few pixels beyond an edge of the viewport, or a little before the near or beyond
    /// the far plane.
    bool isWhollyOutside(const VertexBuffer::Bounds& box) const;

    /// Column-major, as `Transform` holds them.
    using Matrix = std::array<double, 16>;

private:
    /// A corner in clip coordinates, with how far rounding in single floats could move it.
    struct Corner {
        std::array<double, 4> clip{};
        double roundOff = 0;
    };

    void multiply(std::initializer_list<const Transform*> factors);
    Corner project(const std::array<double, 3>& point) const;

    Matrix _toClip{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// The same product of the elements' magnitudes, which bounds what rounding each step could lose.
    Matrix _magnitudes = _toClip;

    /// The margin beyond the viewport's left and right edges, and beyond its top and bottom, as a share of w.
    std::array<double, 2> _edgeMargins{};
};

}  // namespace com::halvora::m3g
