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

struct Scanner {
    /// The rows between two level edges. The attributes run down the left side.
    void scanHalf(const Corner& topLeft, int topRight, const Corner& bottomLeft, int bottomRight) const {
        const int firstRow = std::max(topLeft.row, 0);
        const int endRow = std::min(bottomLeft.row, target.height - 1);
        if (firstRow >= endRow) return;

        const int reciprocal = RECIPROCAL_ONE / (bottomLeft.row - topLeft.row);
        const int leftStep = slope(topLeft.x, bottomLeft.x, reciprocal);
        const int rightStep = slope(topRight, bottomRight, reciprocal);
        const Attributes steps = slopes(topLeft.attributes, bottomLeft.attributes, reciprocal);

        const int skipped = firstRow - topLeft.row;
        int left = topLeft.x + skipped * leftStep;
        int right = topRight + skipped * rightStep;
        Attributes attributes = topLeft.attributes;
        advance(attributes, steps, skipped);

        for (int row = firstRow; row < endRow; ++row) {
            scanRow(row, left >> 16, right >> 16, attributes);
            left += leftStep;
            right += rightStep;
            advance(attributes, steps, 1);
        }
    }

    void scanRow(int row, int left, int right, Attributes attributes) const {
        const int first = std::max(left, 0);
        const int count = std::min(right, target.width) - first;
        if (count <= 0) return;

        if (first != left) advance(attributes, shading.gradient, first - left);
        const std::ptrdiff_t cell = row * target.pitch + first;
        drawSpan(shading, attributes, target.colour + cell, target.depth + cell, count);
    }

    const RasterTarget& target;
    const Shading& shading;
    SpanLoop drawSpan;
};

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

void scanTriangle(const RasterTarget& target, const Corners& corners, Shading shading, SpanLoop drawSpan) {
    const auto& [top, middle, bottom] = corners;
    if (top.row >= bottom.row) return;

    // The width of the widest row, which is negative when the long edge lies on the left.
    const Corner split = splitLongEdge(corners);
    const int width = ((split.x - middle.x) >> 16) + (split.x > middle.x) - (split.x < middle.x);
    if (width == 0) return;
    shading.gradient = slopes(middle.attributes, split.attributes, RECIPROCAL_ONE / width);

    const Corner& left = width < 0 ? split : middle;
    const Corner& right = width < 0 ? middle : split;
    const Scanner scanner{target, shading, drawSpan};
    scanner.scanHalf(top, top.x, left, right.x);
    scanner.scanHalf(left, right.x, bottom, bottom.x);
}

}  // namespace com::halvora::m3g
