// Cuts a triangle down to what lies between the near and the far plane.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "javax/microedition/m3g/VertexBuffer.h"

namespace com::halvora::m3g {

class DepthClipper {
public:
    using Vertex = javax::microedition::m3g::VertexBuffer::Vertex;

    /// The near plane lies at depth 0. Depths are 20.12.
    explicit DepthClipper(int farLimit) : _farLimit(farLimit) {}

    bool isInside(const Vertex& vertex) const {
        return static_cast<unsigned>(vertex.z) <= static_cast<unsigned>(_farLimit);
    }

    /// The corners of what is left, in order. They last until the next call.
    std::span<Vertex* const> clip(const std::array<Vertex*, 3>& triangle);

private:
    /// Each plane adds one corner at most, and makes two vertices.
    struct Polygon {
        std::span<Vertex* const> corners() const { return std::span(storage).first(count); }

        std::array<Vertex*, 5> storage{};
        std::size_t count = 0;
    };

    Polygon nearPlaneClip(std::span<Vertex* const> corners) { return clipAt(0, 1, corners); }
    Polygon farPlaneClip(std::span<Vertex* const> corners) { return clipAt(_farLimit, -1, corners); }

    /// `side`, 1 or -1, points from the plane to what is kept.
    static bool isOnKeptSide(const Vertex& vertex, int plane, int side) {
        return (std::int64_t{vertex.z} - plane) * side >= 0;
    }

    Polygon clipAt(int plane, int side, std::span<Vertex* const> corners);
    Vertex* intersect(int plane, const Vertex& from, const Vertex& towards);

    int _farLimit;
    std::array<Vertex, 4> _pool;
    std::size_t _used = 0;
    Polygon _result;
};

}  // namespace com::halvora::m3g
