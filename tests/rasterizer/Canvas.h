// A small target for the rasterizer, with a margin that nothing may touch.
#pragma once

#include <numeric>

#include "com/halvora/m3g/rasterizer/SoftRasterizer.h"
#include "tests/m3g/Scenes.h"

namespace rida::testing {

using namespace com::halvora::m3g;

constexpr unsigned PLAIN = RASTER_COLOUR_WRITE | RASTER_ALL_CHANNELS;

constexpr unsigned blending(Blend blend) {
    return RASTER_FRAGMENT_OP | static_cast<unsigned>(blend) << RASTER_BLEND_SHIFT;
}

/// 0 is blue and 3 is alpha.
constexpr int channelOf(Colour colour, int channel) {
    return static_cast<int>(colour >> 8 * channel & 0xFF);
}

class Canvas {
public:
    static constexpr Colour BLANK = 0x12345678;

    Canvas(int width, int height)
        : _width(width), _height(height), _colours(pitch() * (height + 2), BLANK), _depths(_colours.size()) {}

    RasterTarget target() { return {&at(0, 0), &depthAt(0, 0), pitch(), _width, _height}; }
    Colour& at(int x, int y) { return _colours[indexOf(x, y)]; }
    DepthCell& depthAt(int x, int y) { return _depths[indexOf(x, y)]; }

    /// A line for each row: a dot for a blank pixel, and otherwise its lowest hexadecimal digit.
    std::vector<std::string> picture() {
        std::vector<std::string> rows(_height);
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x)
                rows[y] += at(x, y) == BLANK ? '.' : "0123456789abcdef"[at(x, y) & 15];
        }
        return rows;
    }

    bool isMarginUntouched() {
        for (int y = -1; y <= _height; ++y) {
            for (int x = -1; x <= _width; ++x) {
                const bool isInside = x >= 0 && x < _width && y >= 0 && y < _height;
                if (!isInside && (at(x, y) != BLANK || depthAt(x, y) != 0)) return false;
            }
        }
        return true;
    }

    bool operator==(const Canvas&) const = default;

private:
    std::ptrdiff_t pitch() const { return _width + 2; }
    std::ptrdiff_t indexOf(int x, int y) const { return (y + 1) * pitch() + x + 1; }

    int _width;
    int _height;
    std::vector<Colour> _colours;
    std::vector<DepthCell> _depths;
};

/// An opaque image in which each pixel holds its own index.
inline Reference<Image2D> numberedImage(int width, int height) {
    std::vector<Colour> pixels(width * height);
    std::iota(pixels.begin(), pixels.end(), 0xFF000000);
    return image(Image2D::RGBA, width, height, pixels);
}

}  // namespace rida::testing
