#include "com/halvora/m3g/rasterizer/ScanConverter.h"

#include <algorithm>

namespace com::halvora::m3g {
namespace {

/// The scale of a depth's reciprocal.
constexpr int RECIPROCAL_ONE = 0x40000000;

}  // namespace

LongEdgeSplit::LongEdgeSplit(const Corners& corners) {
    const auto& [top, middle, bottom] = corners;
    if (top.row >= bottom.row) return;

    const std::int64_t upperRows = middle.row - top.row;
    const std::int64_t allRows = bottom.row - top.row;
    const std::int64_t run = bottom.vertex->screenX - top.vertex->screenX;
    x = top.x + static_cast<int>((run * upperRows << 12) / allRows);
    fraction = static_cast<int>((upperRows << 8) / allRows);
    width = ((x - middle.x) >> 16) + (x > middle.x) - (x < middle.x);
}

Corners placeCorners(const Vertex& a, const Vertex& b, const Vertex& c) {
    const Vertex* top = &a;
    const Vertex* middle = &b;
    const Vertex* bottom = &c;
    if (top->screenY > bottom->screenY) std::swap(top, bottom);
    if (middle->screenY < top->screenY) std::swap(middle, top);
    if (middle->screenY > bottom->screenY) std::swap(middle, bottom);

    const auto place = [](const Vertex* vertex) {
        return Corner{vertex, vertex->screenX << 12, vertex->screenY >> 4, {}};
    };
    return {place(top), place(middle), place(bottom)};
}

void setAttributes(Corners& corners, const RasterState& state) {
    constexpr int NEAREST_Z = 4096;
    for (Corner& corner : corners) {
        const Vertex& vertex = *corner.vertex;
        const unsigned divisor = std::max(state.zBias + std::max(vertex.z, NEAREST_Z), 1U);
        corner.attributes[DEPTH] = state.depthOffset + static_cast<int>(RECIPROCAL_ONE / divisor << 12);
        corner.attributes[FOG] = vertex.fog << 8;
        corner.attributes[RED_CHANNEL] = static_cast<int>(vertex.argb & 0xFF0000);
        corner.attributes[GREEN_CHANNEL] = static_cast<int>(vertex.argb << 8 & 0xFF0000);
        corner.attributes[BLUE_CHANNEL] = static_cast<int>(vertex.argb << 16 & 0xFF0000);
        corner.attributes[ALPHA_CHANNEL] = static_cast<int>(vertex.argb >> 8 & 0xFF0000);
    }
}

}  // namespace com::halvora::m3g
