#include "javax/microedition/lcdui/SoftwareGraphics.h"

#include <array>
#include <cstring>

#include "com/halvora/platform/host/Host.h"
#include "javax/microedition/lcdui/game/Sprite.h"

namespace javax::microedition::lcdui {
namespace {

using game::Sprite;

/// Pixels copied at once.
constexpr int COPY_BLOCK = 4;

/// The bits of a pixel's alpha. A pixel with all of them is opaque; one with none, clear.
constexpr std::uint32_t ALPHA = 0xFF000000;

/// Red and blue, or alpha and green once shifted down: two channels with room to be multiplied side by side.
constexpr std::uint32_t PAIR = 0x00FF00FF;

/// Divides both halves of the word by 255, rounding to nearest.
constexpr std::uint32_t divideBy255(std::uint32_t pair) {
    pair += 0x00800080;
    return (pair + (pair >> 8 & PAIR)) >> 8 & PAIR;
}

/// The opaque result of laying `argb` over an opaque pixel.
constexpr std::uint32_t over(std::uint32_t argb, std::uint32_t below) {
    const std::uint32_t alpha = argb >> 24;
    const std::uint32_t redAndBlue = divideBy255((argb & PAIR) * alpha + (below & PAIR) * (255 - alpha));
    const std::uint32_t green = divideBy255((argb >> 8 & 0xFF) * alpha + (below >> 8 & 0xFF) * (255 - alpha));
    return 0xFF000000 | redAndBlue | green << 8;
}

constexpr std::uint32_t tinted(std::uint32_t argb, std::uint32_t tint) {
    std::uint32_t product = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        product |= divideBy255((argb >> shift & 0xFF) * (tint >> shift & 0xFF)) << shift;
    }
    return product;
}

/// Lays one pixel of an image over the surface.
constexpr void lay(std::uint32_t argb, std::uint32_t& pixel) {
    if (argb & ALPHA) pixel = argb >= ALPHA ? argb : over(argb, pixel);
}

/// Lays a row of an image over the surface, a block at a time where all of a block is opaque or all clear, as
/// most of most pictures are.
void layRow(const std::uint32_t* from, std::uint32_t* to, int width) {
    int column = 0;
    for (; column + COPY_BLOCK <= width; column += COPY_BLOCK) {
        std::array<std::uint32_t, COPY_BLOCK> block;
        std::memcpy(block.data(), from + column, sizeof block);
        std::uint32_t all = ~0U;
        std::uint32_t any = 0;
        for (const std::uint32_t argb : block) {
            all &= argb;
            any |= argb;
        }
        if (all >= ALPHA) {
            std::memcpy(to + column, block.data(), sizeof block);
        } else if (any & ALPHA) {
            for (int i = 0; i < COPY_BLOCK; ++i) lay(block[i], to[column + i]);
        }
    }
    for (; column < width; ++column) lay(from[column], to[column]);
}

}  // namespace

void SoftwareGraphics::fill(const Rect& area, std::uint32_t argb) {
    for (int y = area.y; y < area.bottom(); ++y) {
        const std::span row(&_bitmap.at(area.x, y), area.width);
        if (argb >= OPAQUE) {
            std::ranges::fill(row, argb);
        } else {
            for (std::uint32_t& pixel : row) pixel = over(argb, pixel);
        }
    }
}

void SoftwareGraphics::blit(const Reference<Image>& image, const Blit& placement) {
    const auto [target, source, transform, tint] = placement;
    const Bitmap& picture = image->bitmap();

    // Where the target's first pixel comes from, and how far on the next one across and the next one down
    // lie.
    const bool flipsX = transform & Sprite::FLIPS_X;
    const bool flipsY = transform & Sprite::FLIPS_Y;
    const std::uint32_t* const first =
        &picture.at(source.x + (flipsX ? source.width - 1 : 0), source.y + (flipsY ? source.height - 1 : 0));
    std::ptrdiff_t across = flipsX ? -1 : 1;
    std::ptrdiff_t down = flipsY ? -picture.width : picture.width;
    if (transform & Sprite::SWAPS_AXES) std::swap(across, down);

    for (int y = 0; y < target.height; ++y) {
        std::ptrdiff_t next = y * down;
        std::uint32_t* const row = &_bitmap.at(target.x, target.y + y);
        if (tint == WHITE && across == 1) {
            layRow(first + next, row, target.width);
            continue;
        }
        for (std::uint32_t& pixel : std::span(row, target.width)) {
            lay(tint == WHITE ? first[next] : tinted(first[next], tint), pixel);
            next += across;
        }
    }
}

void SoftwareGraphics::copyTargetDirect(const std::uint32_t* pixels, int stride, int x, int y, int width,
                                        int height) {
    const Rect visible = Rect{x, y, width, height}.intersection(surface());
    if (visible.isEmpty()) return;

    for (int row = visible.y; row < visible.bottom(); ++row) {
        const std::uint32_t* from = pixels + std::ptrdiff_t{row - y} * stride + (visible.x - x);
        std::uint32_t* to = &_bitmap.at(visible.x, row);
        // In blocks that the compiler turns into vector operations, and then one by one.
        int column = 0;
        for (; column + COPY_BLOCK <= visible.width; column += COPY_BLOCK) {
            std::array<std::uint32_t, COPY_BLOCK> block;
            std::memcpy(block.data(), from + column, sizeof block);
            for (std::uint32_t& pixel : block) pixel |= OPAQUE;
            std::memcpy(to + column, block.data(), sizeof block);
        }
        for (; column < visible.width; ++column) to[column] = from[column] | OPAQUE;
    }
}

void SoftwareGraphics::present() {
    com::halvora::platform::host::screen().presentBitmap(_bitmap);
}

}  // namespace javax::microedition::lcdui
