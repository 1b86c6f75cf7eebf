// What the software rasterizer draws into, and how.
#pragma once

#include <cstddef>
#include <cstdint>

namespace com::halvora::m3g {

/// 0xAARRGGBB.
using Colour = std::uint32_t;

/// Larger is nearer; a cleared cell is 0.
using DepthCell = std::int16_t;

// The flags word. Its low bits choose a span loop, and its high half a fragment operation.
constexpr unsigned RASTER_DEPTH_TEST = 0x1;
constexpr unsigned RASTER_DEPTH_WRITE = 0x2;
constexpr unsigned RASTER_COLOUR_WRITE = 0x4;  ///< some channel is written
constexpr unsigned RASTER_FRAGMENT_OP = 0x8;   ///< and not simply stored
constexpr unsigned RASTER_FOG = 0x10;
constexpr unsigned RASTER_SMOOTH = 0x20;
constexpr unsigned RASTER_PERSPECTIVE = 0x40;
constexpr unsigned RASTER_MIPMAP = 0x80;
constexpr unsigned RASTER_ALPHA_TEST = 0x10000;
constexpr unsigned RASTER_RGB_WRITE = 0x20000;
constexpr unsigned RASTER_ALPHA_WRITE = 0x40000;
constexpr int RASTER_BLEND_SHIFT = 19;

constexpr unsigned RASTER_DEPTH = RASTER_DEPTH_TEST | RASTER_DEPTH_WRITE;
constexpr unsigned RASTER_ALL_CHANNELS = RASTER_RGB_WRITE | RASTER_ALPHA_WRITE;

enum class Blend { Replace, Alpha, AlphaAdd, Modulate, ModulateX2 };

/// A rectangle of the two buffers. Nothing outside it is touched.
struct RasterTarget {
    Colour* colour;
    DepthCell* depth;
    std::ptrdiff_t pitch;  ///< cells from one row to the next, in both
    int width;
    int height;
};

struct RasterState {
    unsigned flags = 0;
    unsigned alphaRef = 0;  ///< the least alpha that passes the alpha test
    unsigned zBias = 0;     ///< added to a vertex's depth before its reciprocal is taken
    int depthOffset = 0;    ///< added afterwards
    Colour fogColour = 0;
    Colour flatColour = 0;  ///< of a triangle that is not smooth
};

}  // namespace com::halvora::m3g
