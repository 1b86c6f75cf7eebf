// The pixels of a texture, on their way from an SVG picture to a PNG file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/bundle/models/Palette.h"

struct _cairo_surface;

namespace bundle::models {

class Texture {
public:
    /// Square, opaque and black.
    explicit Texture(int size);

    /// Draws the picture over the whole of a clear square. Throws std::invalid_argument if it is no SVG.
    static Texture fromSvg(const std::string& svg, int size);

    int size() const { return _size; }

    /// 0xAARRGGBB, the colour multiplied by the alpha.
    std::uint32_t& pixel(int x, int y) { return _pixels[y * _size + x]; }
    std::uint32_t pixel(int x, int y) const { return _pixels[y * _size + x]; }

    /// Fills the bottom quarter with the colours of the models.
    void paintRamps(const Palette& palette);

    std::vector<std::uint8_t> png() const;

private:
    using Surface = std::unique_ptr<_cairo_surface, void (*)(_cairo_surface*)>;

    Texture(int size, bool isOpaque);

    int _size;
    Surface _surface;
    std::uint32_t* _pixels;  ///< the surface's own
};

}  // namespace bundle::models
