// Draws triangles and images into memory, in fixed point.
#pragma once

#include "com/halvora/m3g/rasterizer/RasterState.h"
#include "javax/microedition/lcdui/Rect.h"
#include "javax/microedition/m3g/Texture2D.h"
#include "javax/microedition/m3g/VertexBuffer.h"

namespace com::halvora::m3g {

/// Vertices may come in any order. Whatever they hold, nothing is written outside the target.
struct SoftRasterizer {
    using Vertex = javax::microedition::m3g::VertexBuffer::Vertex;
    using Texture2D = javax::microedition::m3g::Texture2D;
    using Image2D = javax::microedition::m3g::Image2D;
    using Rect = javax::microedition::lcdui::Rect;

    /// The only one that draws a pass of depth alone.
    static void rasterizeUntextured(const RasterTarget& target, const Vertex& a, const Vertex& b,
                                    const Vertex& c, const RasterState& state);

    static void rasterizeTextured(const RasterTarget& target, const Vertex& a, const Vertex& b,
                                  const Vertex& c, const RasterState& state, const Texture2D& texture);

    /// The fast way for an RGBA texture that replaces the colour and repeats both ways.
    static void rasterizeTexturedReplaceRepeat(const RasterTarget& target, const Vertex& a, const Vertex& b,
                                               const Vertex& c, const RasterState& state,
                                               const Texture2D& texture);

    /// Stretches `crop` of the image over `place`; a negative crop size mirrors. `z` is 0 for no depth, and
    /// `fogFactor` is 16.16. Quirk: unlike a triangle it fails the depth test at an equal depth.
    static void blitImage(const RasterTarget& target, const Rect& place, int z, int fogFactor,
                          const RasterState& state, const Image2D& image, const Rect& crop);
};

}  // namespace com::halvora::m3g
