#include "com/halvora/m3g/software/DepthClipper.h"

#include <algorithm>

#include "com/halvora/m3g/rasterizer/ColourMath.h"

namespace com::halvora::m3g {

std::span<DepthClipper::Vertex* const> DepthClipper::clip(const std::array<Vertex*, 3>& triangle) {
    // Most triangles that are cut at all lie wholly beyond the far plane, and leave nothing.
    const auto allBeyond = [&](int plane, int side) {
        return std::ranges::none_of(triangle,
                                    [=](const Vertex* vertex) { return isOnKeptSide(*vertex, plane, side); });
    };
    if (allBeyond(_farLimit, -1) || allBeyond(0, 1)) return {};

    _used = 0;
    _result = farPlaneClip(nearPlaneClip(triangle).corners());
    return _result.corners();
}

DepthClipper::Polygon DepthClipper::clipAt(int plane, int side, std::span<Vertex* const> corners) {
    const auto isKept = [=](const Vertex* vertex) { return isOnKeptSide(*vertex, plane, side); };

    Polygon kept;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vertex* previous = corners[(i > 0 ? i : corners.size()) - 1];
        if (isKept(previous) != isKept(corners[i]))
            kept.storage.at(kept.count++) = intersect(plane, *corners[i], *previous);
        if (isKept(corners[i])) kept.storage.at(kept.count++) = corners[i];
    }
    return kept;
}

DepthClipper::Vertex* DepthClipper::intersect(int plane, const Vertex& from, const Vertex& towards) {
    const std::int64_t fraction = ((std::int64_t{from.z} - plane) << 24) / (std::int64_t{from.z} - towards.z);
    const auto between = [fraction](std::int64_t a, std::int64_t b) {
        return static_cast<int>(a + ((b - a) * fraction >> 24));
    };

    Vertex& vertex = _pool.at(_used++);
    for (const auto field : {&Vertex::x, &Vertex::y, &Vertex::w, &Vertex::s, &Vertex::t})
        vertex.*field = between(from.*field, towards.*field);
    vertex.z = plane;
    vertex.argb = perChannel(from.argb, towards.argb, between);
    vertex.project();
    return &vertex;
}

}  // namespace com::halvora::m3g
