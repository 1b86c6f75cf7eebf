#include "com/halvora/m3g/rasterizer/ScanConverter.h"

#include <algorithm>

namespace com::halvora::m3g {
namespace {

/// The scale of a depth's reciprocal.
constexpr int RECIPROCAL_ONE = 0x40000000;

Corner makeCorner(const Vertex& vertex, const RasterState& state) {
    constexpr int NEAREST_Z = 4096;
    const unsigned divisor = std::max(state.zBias + std::max(vertex.z, NEAREST_Z), 1U);

    Corner corner{&vertex, vertex.screenX << 12, vertex.screenY >> 4, {}};
    corner.attributes[DEPTH] = state.depthOffset + static_cast<int>(RECIPROCAL_ONE / divisor << 12);
    corner.attributes[FOG] = vertex.fog << 8;
    corner.attributes[RED_CHANNEL] = static_cast<int>(vertex.argb & 0xFF0000);
    corner.attributes[GREEN_CHANNEL] = static_cast<int>(vertex.argb << 8 & 0xFF0000);
    corner.attributes[BLUE_CHANNEL] = static_cast<int>(vertex.argb << 16 & 0xFF0000);
    corner.attributes[ALPHA_CHANNEL] = static_cast<int>(vertex.argb >> 8 & 0xFF0000);
    return corner;
}

}  // namespace

Corners makeCorners(const Vertex& a, const Vertex& b, const Vertex& c, const RasterState& state) {
    const Vertex* top = &a;
    const Vertex* middle = &b;
    const Vertex* bottom = &c;
    if (top->screenY > bottom->screenY) std::swap(top, bottom);
    if (middle->screenY < top->screenY) std::swap(middle, top);
    if (middle->screenY > bottom->screenY) std::swap(middle, bottom);

    return {makeCorner(*top, state), makeCorner(*middle, state), makeCorner(*bottom, state)};
}

}  // namespace com::halvora::m3g
