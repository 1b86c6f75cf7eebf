// Pixels in memory, and PNG files to and from them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace com::halvora::platform::host {

/// 0xAARRGGBB words, not premultiplied, top row first.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int columns, int rows, std::uint32_t fill = 0)
        : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, fill) {}

    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const std::uint32_t& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    bool operator==(const Bitmap&) const = default;

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

/// Turns 0xAARRGGBB into the word whose bytes in memory are red, green, blue, alpha, and back again.
constexpr std::uint32_t swapRedAndBlue(std::uint32_t pixel) {
    return (pixel & 0xFF00FF00) | (pixel >> 16 & 0xFF) | (pixel & 0xFF) << 16;
}

/// Columns and rows of a picture.
struct PictureSize {
    int width = 0;
    int height = 0;
};

/// The size that `decodePng` would give, read from the header alone. Nothing where the header already makes
/// `decodePng` refuse the file; a file with a sound header may still fail to decode.
std::optional<PictureSize> readPngSize(std::span<const char> file);

/// Nothing for a damaged file, for any other format, and for a picture over 4096 pixels wide or high.
std::optional<Bitmap> decodePng(std::span<const char> file);

std::vector<char> encodePng(const Bitmap& bitmap);

}  // namespace com::halvora::platform::host
