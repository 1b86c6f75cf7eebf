// Pixels, on their way from an SVG drawing to a PNG file.
#pragma once

#include "tools/bundle/Files.h"

namespace bundle {

struct Picture {
    /// The colour is not multiplied by the alpha.
    struct Pixel {
        std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;

        auto operator<=>(const Pixel&) const = default;
    };

    /// Clear all over.
    Picture(int pictureWidth, int pictureHeight)
        : width(pictureWidth), height(pictureHeight), pixels(std::size_t(width) * height) {}

    /// Fits the drawing to the size. Throws std::invalid_argument if it is no SVG.
    static Picture fromSvg(const std::string& svg, int width, int height);

    Pixel& at(int x, int y) { return pixels[y * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[y * width + x]; }

    Bytes png() const;

    int width;
    int height;
    std::vector<Pixel> pixels;  ///< row by row
};

}  // namespace bundle
