#include <algorithm>

#include "com/halvora/m3g/Utils.h"
#include "com/halvora/m3g/rasterizer/SoftRasterizer.h"
#include "com/halvora/m3g/rasterizer/SpanLoops.h"
#include "java/lang/Math.h"

namespace com::halvora::m3g {
namespace {

using java::lang::Math;

/// The texture's area over the screen's, with the texture 4096 units wide.
int areaRatio(const Corners& corners) {
    const auto& [top, middle, bottom] = corners;
    const auto s = [&](const Corner& corner) { return (corner.vertex->s - corners[0].vertex->s) >> 4; };
    const auto t = [&](const Corner& corner) { return (corner.vertex->t - corners[0].vertex->t) >> 4; };

    const int textureArea = s(middle) * t(bottom) - s(bottom) * t(middle);
    const int screenArea = ((middle.x - top.x) >> 16) * (bottom.row - top.row) -
                           ((bottom.x - top.x) >> 16) * (middle.row - top.row);
    return static_cast<int>(static_cast<unsigned>(Math::abs(textureArea)) /
                            (static_cast<unsigned>(Math::abs(screenArea)) + 1));
}

/// The slot of the level table for a squared scale, with 8 fraction bits.
int levelOfScale(int squaredScale) {
    return Utils::fastLog2_1024(Utils::fastSqrt(squaredScale));
}

void setLevelsInPerspective(Corners& corners) {
    const int ratio = areaRatio(corners);
    for (int i = 0; i < 3; ++i) {
        const int divisor = perspectiveDivisor(corners[i].attributes[DEPTH]);
        const auto nearness = [&](int next) { return corners[(i + next) % 3].attributes[DEPTH] / divisor; };
        corners[i].attributes[LEVEL] = levelOfScale(nearness(2) * (nearness(1) * ratio >> 9) >> 9) << 16;
    }
}

/// Sets the level of each corner, or answers that of the whole triangle.
const Texture2D::Texture* chooseLevel(Corners& corners, unsigned flags, const Texture2D& texture) {
    if (!(flags & RASTER_MIPMAP)) return texture.levels[0];
    if (!(flags & RASTER_PERSPECTIVE)) return texture.levels[levelOfScale(areaRatio(corners) >> 2) >> 8];

    setLevelsInPerspective(corners);
    return texture.levels[0];
}

constexpr int shiftedLeft(int value, int bits) {
    return bits >= 0 ? value << bits : value >> -bits;
}

template <Texturing Kind>
void setCoordinates(Corner& corner, unsigned flags, const Texture2D::Texture& level) {
    const auto scaled = [&](int coordinate, int directBits, int levelShift) {
        // The whole product is taken in 64 bits. Shifting both factors up within 32 bits first would drop the
        // top bits of the depth of every corner nearer than 8 units, and of coordinates beyond 128 repeats,
        // and the texture of a triangle close to the camera would break up.
        if (flags & RASTER_PERSPECTIVE)
            return static_cast<int>(std::int64_t{coordinate} * corner.attributes[DEPTH] >> 20);
        return Kind == Texturing::Direct ? shiftedLeft(coordinate, 4 + directBits - levelShift)
                                         : coordinate << 4;
    };
    corner.attributes[S] = scaled(corner.vertex->s, DIRECT_S_BITS, level.uShift);
    corner.attributes[T] = scaled(corner.vertex->t, DIRECT_T_BITS, level.vShift);
}

/// Whether any row of the triangle is drawn: the rows from the first corner's to the last one's, and never
/// the target's last. Asked before any division, so that a triangle within one row costs almost nothing.
bool drawsAnyRow(const RasterTarget& target, const Vertex& a, const Vertex& b, const Vertex& c) {
    const auto [top, bottom] = std::minmax({a.screenY >> 4, b.screenY >> 4, c.screenY >> 4});
    return std::max(top, 0) < std::min(bottom, target.height - 1);
}

template <Texturing Kind>
void rasterize(const RasterTarget& target, const Vertex& a, const Vertex& b, const Vertex& c,
               const RasterState& state, const Texture2D* texture) {
    Shading shading{FragmentWriter(state), state.flatColour, texture};
    const TriangleLoop loop = triangleLoopFor<Kind>(state.flags);
    if (!loop || !shading.writer.canWrite(state.flags) || !drawsAnyRow(target, a, b, c)) return;

    // Many triangles far off are so thin that no row of theirs holds a pixel: they are passed over before any
    // attribute is set up.
    Corners corners = placeCorners(a, b, c);
    const LongEdgeSplit split(corners);
    if (split.width == 0) return;
    setAttributes(corners, state);

    if constexpr (Kind != Texturing::None) {
        // A level of more than 2^20 texels cannot be addressed.
        shading.fetch = texture->getPixelSampler();
        if (!texture->hasPixels() || texture->baseLevel->vShift < 0 || !shading.fetch) return;

        shading.level = chooseLevel(corners, state.flags, *texture);
        for (Corner& corner : corners) setCoordinates<Kind>(corner, state.flags, *shading.level);
    }
    loop(target, corners, split, shading);
}

}  // namespace

void SoftRasterizer::rasterizeUntextured(const RasterTarget& target, const Vertex& a, const Vertex& b,
                                         const Vertex& c, const RasterState& state) {
    rasterize<Texturing::None>(target, a, b, c, state, nullptr);
}

void SoftRasterizer::rasterizeTextured(const RasterTarget& target, const Vertex& a, const Vertex& b,
                                       const Vertex& c, const RasterState& state, const Texture2D& texture) {
    if (texture.getPixelSampler() == COMMON_SAMPLER) {
        rasterize<Texturing::Common>(target, a, b, c, state, &texture);
    } else {
        rasterize<Texturing::Fetched>(target, a, b, c, state, &texture);
    }
}

void SoftRasterizer::rasterizeTexturedReplaceRepeat(const RasterTarget& target, const Vertex& a,
                                                    const Vertex& b, const Vertex& c,
                                                    const RasterState& state, const Texture2D& texture) {
    if (Image2D::getBPP(texture.imageFormat) != sizeof(Colour)) return;
    rasterize<Texturing::Direct>(target, a, b, c, state, &texture);
}

}  // namespace com::halvora::m3g
