// Cuts a triangle into spans, and interpolates its attributes along them. All sums wrap round.
#pragma once

#include <array>

#include "com/halvora/m3g/rasterizer/PixelOps.h"
#include "javax/microedition/m3g/Texture2D.h"
#include "javax/microedition/m3g/VertexBuffer.h"

namespace com::halvora::m3g {

using Vertex = javax::microedition::m3g::VertexBuffer::Vertex;

enum Attribute {
    DEPTH,  ///< the reciprocal of the view depth; its upper half is stored
    FOG,    ///< 2^24 is no fog
    S,
    T,
    LEVEL,        ///< of the mipmap, 8.24
    RED_CHANNEL,  ///< 8.16, like the next three
    GREEN_CHANNEL,
    BLUE_CHANNEL,
    ALPHA_CHANNEL,
    ATTRIBUTE_COUNT
};

using Attributes = std::array<int, ATTRIBUTE_COUNT>;

struct Corner {
    const Vertex* vertex;
    int x;    ///< 16.16
    int row;  ///< the fraction of y is dropped
    Attributes attributes;
};

/// Top, middle, bottom.
using Corners = std::array<Corner, 3>;

/// What all spans of a triangle share.
struct Shading {
    FragmentWriter writer;
    Colour flatColour;
    const javax::microedition::m3g::Texture2D* texture = nullptr;
    const javax::microedition::m3g::Texture2D::Texture* level = nullptr;  ///< unless each pixel picks its own
    javax::microedition::m3g::Texture2D::PixelSampler fetch = nullptr;
    Attributes gradient{};  ///< from one pixel to the next
};

/// The rows between two corners' rows, from the first to be drawn, walked down both edges.
struct HalfTriangle {
    int firstRow;
    int endRow;
    int left;  ///< 16.16, like the next three
    int leftStep;
    int right;
    int rightStep;
    Attributes attributes;  ///< on the left edge, in the first row
    Attributes steps;       ///< from one row to the next
};

/// Draws the spans of a half, each row from column `left >> 16` up to `right >> 16`.
using RowLoop = void (*)(const RasterTarget& target, const Shading& shading, const HalfTriangle& half);

/// Sorts the vertices, and sets every attribute but those of the texture.
Corners makeCorners(const Vertex& a, const Vertex& b, const Vertex& c, const RasterState& state);

/// Quirk: the target's last row is never drawn.
void scanTriangle(const RasterTarget& target, const Corners& corners, Shading shading, RowLoop drawRows);

}  // namespace com::halvora::m3g
