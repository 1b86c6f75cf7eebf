#include <algorithm>
#include <cstdint>
#include <vector>

#include "com/halvora/m3g/rasterizer/PixelOps.h"
#include "com/halvora/m3g/rasterizer/SoftRasterizer.h"
#include "com/halvora/m3g/rasterizer/Texels.h"

namespace com::halvora::m3g {
namespace {

using Image2D = SoftRasterizer::Image2D;

/// Which image pixel each visible screen pixel shows, along one axis.
struct Axis {
    Axis(std::int64_t position, std::int64_t size, int targetSize, std::int64_t cropStart,
         std::int64_t cropSize, int imageSize) {
        const std::int64_t extent = std::abs(cropSize);
        const std::int64_t step = (extent << 16) / size;
        const std::int64_t covered = cropSize > 0 ? (imageSize - cropStart) * size / extent : size;
        const std::int64_t end = std::min({size, covered, targetSize - position});

        for (std::int64_t i = std::max<std::int64_t>(-position, 0); i < end; ++i) {
            const std::int64_t offset = i * step >> 16;
            const std::int64_t source = cropStart + (cropSize > 0 ? offset : extent - 1 - offset);
            if (source < 0 || source >= imageSize) continue;

            if (sources.empty()) first = static_cast<int>(position + i);
            sources.push_back(static_cast<int>(source));
        }
    }

    int first = 0;  ///< in the target
    std::vector<int> sources;
};

struct Blit {
    const RasterTarget& target;
    const Image2D& image;
    Axis columns;
    Axis rows;
    FragmentWriter writer;
    int depth;
    unsigned fogWeight;
};

/// Whether the image shares memory with the target's colours, and so may change as it is drawn.
bool overlaps(const RasterTarget& target, const Image2D& image) {
    if (target.height <= 0) return false;
    const auto address = [](const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); };
    const std::uintptr_t first = address(target.colour);
    const std::uintptr_t end = address(target.colour + (target.height - 1) * target.pitch + target.width);
    const std::uintptr_t texels = address(image.data.data());
    return texels < end && texels + image.data.size() > first;
}

template <TexelFormat Format, unsigned Flags>
void drawBlit(const Blit& blit) {
    const FragmentWriter writer = blit.writer;
    const int depth = blit.depth;
    const unsigned fogWeight = blit.fogWeight;
    const std::uint8_t* const texels = blit.image.data.data();
    const std::size_t width = blit.columns.sources.size();

    // Without a depth test or an operation a row depends on nothing but the row of the image that it shows,
    // so one that shows the same row as the one above is a copy of it.
    constexpr bool MAY_COPY_ROWS = !(Flags & (RASTER_DEPTH_TEST | RASTER_FRAGMENT_OP));
    const bool copiesRows = MAY_COPY_ROWS && !overlaps(blit.target, blit.image);

    std::ptrdiff_t rowStart = blit.rows.first * blit.target.pitch + blit.columns.first;
    for (std::size_t i = 0; i < blit.rows.sources.size(); ++i, rowStart += blit.target.pitch) {
        Colour* colour = blit.target.colour + rowStart;
        DepthCell* depthCell = blit.target.depth + rowStart;
        if (copiesRows && i > 0 && blit.rows.sources[i] == blit.rows.sources[i - 1]) {
            if (Flags & RASTER_COLOUR_WRITE) std::copy_n(colour - blit.target.pitch, width, colour);
            if (Flags & RASTER_DEPTH_WRITE) std::copy_n(depthCell - blit.target.pitch, width, depthCell);
            continue;
        }

        const std::ptrdiff_t firstTexel = std::ptrdiff_t{blit.rows.sources[i]} * blit.image.width;
        for (const int column : blit.columns.sources) {
            if (!(Flags & RASTER_DEPTH_TEST) || *depthCell < depth >> 16) {
                writer.write<Flags>(*colour, *depthCell, readTexel<Format>(texels, firstTexel + column),
                                    depth, fogWeight);
            }
            ++colour;
            ++depthCell;
        }
    }
}

/// The flags that choose a loop; the others lie above them.
constexpr unsigned FLAG_SETS = 2 * RASTER_FOG;

constexpr auto LOOPS = specialisations<TEXEL_FORMAT_COUNT * FLAG_SETS>([]<unsigned Code>() {
    // An operation decides for itself whether colour is written.
    constexpr unsigned FLAGS = Code % FLAG_SETS | (Code & RASTER_FRAGMENT_OP ? RASTER_COLOUR_WRITE : 0);
    return &drawBlit<TexelFormat{Code / FLAG_SETS}, FLAGS>;
});

TexelFormat formatOf(const Image2D& image) {
    switch (image.format) {
        case Image2D::ALPHA: return TexelFormat::Alpha;
        case Image2D::LUMINANCE: return TexelFormat::Luminance;
        case Image2D::LUMINANCE_ALPHA: return TexelFormat::LuminanceAlpha;
        case Image2D::RGB: return TexelFormat::Rgb;
        default: return TexelFormat::Rgba;
    }
}

/// Anything short of all channels takes an operation, but for depth alone without an alpha test.
unsigned loopFlags(unsigned flags) {
    const unsigned channels = flags & RASTER_ALL_CHANNELS;
    if (channels == 0 && !(flags & RASTER_ALPHA_TEST)) return flags & RASTER_DEPTH;
    return flags % FLAG_SETS | RASTER_COLOUR_WRITE |
           (channels != RASTER_ALL_CHANNELS ? RASTER_FRAGMENT_OP : 0);
}

}  // namespace

void SoftRasterizer::blitImage(const RasterTarget& target, const Rect& place, int z, int fogFactor,
                               const RasterState& state, const Image2D& image, const Rect& crop) {
    const FragmentWriter writer(state);
    const unsigned flags = loopFlags(state.flags);
    if (place.isEmpty() || crop.width == 0 || crop.height == 0 || !image.hasPixels() ||
        !writer.canWrite(flags))
        return;

    const Blit blit{target,
                    image,
                    Axis(place.x, place.width, target.width, crop.x, crop.width, image.width),
                    Axis(place.y, place.height, target.height, crop.y, crop.height, image.height),
                    writer,
                    z != 0 ? state.depthOffset + (0x40000000 / z << 12) : 0,
                    static_cast<unsigned>(fogFactor >> 8)};
    LOOPS[static_cast<unsigned>(formatOf(image)) * FLAG_SETS + flags](blit);
}

}  // namespace com::halvora::m3g
