#include "com/halvora/m3g/rasterizer/ScanConverter.h"

#include <algorithm>

namespace com::halvora::m3g {
namespace {

/// Gradients are products with a reciprocal of this scale.
constexpr int RECIPROCAL_ONE = 0x40000000;

constexpr int highWord(int a, int b) {
    return static_cast<int>(std::int64_t{a} * b >> 32);
}

constexpr int slope(int from, int to, int reciprocal) {
    return highWord((to - from) << 2, reciprocal);
}

Attributes slopes(const Attributes& from, const Attributes& to, int reciprocal) {
    Attributes steps;
    for (int i = 0; i < ATTRIBUTE_COUNT; ++i) steps[i] = slope(from[i], to[i], reciprocal);
    steps[DEPTH] = highWord(to[DEPTH] - from[DEPTH], reciprocal) << 2;  // too large to be shifted first
    return steps;
}

void advance(Attributes& values, const Attributes& steps, int count) {
    for (int i = 0; i < ATTRIBUTE_COUNT; ++i) values[i] += steps[i] * count;
}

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

/// The point of the edge from top to bottom that lies in the middle corner's row.
Corner splitLongEdge(const Corners& corners) {
    const auto& [top, middle, bottom] = corners;
    const std::int64_t upperRows = middle.row - top.row;
    const std::int64_t allRows = bottom.row - top.row;
    const std::int64_t run = bottom.vertex->screenX - top.vertex->screenX;

    Corner split = top;
    split.row = middle.row;
    split.x += static_cast<int>((run * upperRows << 12) / allRows);

    const int fraction = static_cast<int>((upperRows << 8) / allRows);
    for (int i = 0; i < ATTRIBUTE_COUNT; ++i)
        split.attributes[i] += ((bottom.attributes[i] - top.attributes[i]) >> 8) * fraction;
    return split;
}

/// The half between two level edges. The attributes run down the left side.
void scanHalf(const RasterTarget& target, const Shading& shading, RowLoop drawRows, const Corner& topLeft,
              int topRight, const Corner& bottomLeft, int bottomRight) {
    HalfTriangle half;
    half.firstRow = std::max(topLeft.row, 0);
    half.endRow = std::min(bottomLeft.row, target.height - 1);
    if (half.firstRow >= half.endRow) return;

    const int reciprocal = RECIPROCAL_ONE / (bottomLeft.row - topLeft.row);
    half.leftStep = slope(topLeft.x, bottomLeft.x, reciprocal);
    half.rightStep = slope(topRight, bottomRight, reciprocal);
    half.steps = slopes(topLeft.attributes, bottomLeft.attributes, reciprocal);

    const int skipped = half.firstRow - topLeft.row;
    half.left = topLeft.x + skipped * half.leftStep;
    half.right = topRight + skipped * half.rightStep;
    half.attributes = topLeft.attributes;
    advance(half.attributes, half.steps, skipped);
    drawRows(target, shading, half);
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

void scanTriangle(const RasterTarget& target, const Corners& corners, Shading shading, RowLoop drawRows) {
    const auto& [top, middle, bottom] = corners;
    if (top.row >= bottom.row) return;

    // The width of the widest row, which is negative when the long edge lies on the left.
    const Corner split = splitLongEdge(corners);
    const int width = ((split.x - middle.x) >> 16) + (split.x > middle.x) - (split.x < middle.x);
    if (width == 0) return;
    shading.gradient = slopes(middle.attributes, split.attributes, RECIPROCAL_ONE / width);

    const Corner& left = width < 0 ? split : middle;
    const Corner& right = width < 0 ? middle : split;
    scanHalf(target, shading, drawRows, top, top.x, left, right.x);
    scanHalf(target, shading, drawRows, left, right.x, bottom, bottom.x);
}

}  // namespace com::halvora::m3g
