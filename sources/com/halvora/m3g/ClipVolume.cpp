#include "com/halvora/m3g/ClipVolume.h"

#include <algorithm>
#include <cmath>

namespace com::halvora::m3g {
namespace {

using Matrix = ClipVolume::Matrix;

/// How far beyond an edge of the viewport a corner has to lie. Rasterizing snaps vertices to a fraction of a
/// pixel, so one pixel would do.
constexpr double MARGIN_PIXELS = 4;

/// How far before the near or beyond the far plane, as a share of w.
constexpr double DEPTH_MARGIN = 1.0 / 1024;

/// Of the sum of the terms' magnitudes: a product of four matrices, then a vertex, in single floats loses at
/// most some sixteen times their epsilon (6e-8) of it; this allows ten times that.
constexpr double RELATIVE_ROUND_OFF = 1e-5;

constexpr int CORNERS = 8;
constexpr int SIDES = 6;

/// Matrices are 4 by 4 and stored column by column, as OpenGL takes them; the last column translates.
constexpr int SIZE = 4;
constexpr int TRANSLATION = SIZE - 1;

constexpr int at(int row, int column) {
    return SIZE * column + row;
}

Matrix product(const Matrix& left, const Matrix& right) {
    Matrix result{};
    for (int column = 0; column < SIZE; ++column) {
        for (int row = 0; row < SIZE; ++row) {
            for (int k = 0; k < SIZE; ++k) result[at(row, column)] += left[at(row, k)] * right[at(k, column)];
        }
    }
    return result;
}

}  // namespace

ClipVolume::ClipVolume(std::initializer_list<const Transform*> toClip, int viewportWidth, int viewportHeight)
    : _edgeMargins{2 * MARGIN_PIXELS / std::max(viewportWidth, 1),
                   2 * MARGIN_PIXELS / std::max(viewportHeight, 1)} {
    multiply(toClip);
}

ClipVolume ClipVolume::seenFrom(std::initializer_list<const Transform*> toHere) const {
    ClipVolume volume = *this;
    volume.multiply(toHere);
    return volume;
}

void ClipVolume::multiply(std::initializer_list<const Transform*> factors) {
    for (const Transform* factor : factors) {
        Matrix exact{};
        Matrix magnitudes{};
        for (std::size_t i = 0; i < exact.size(); ++i) {
            exact[i] = factor->elements()[i];
            magnitudes[i] = std::abs(exact[i]);
        }
        _toClip = product(_toClip, exact);
        _magnitudes = product(_magnitudes, magnitudes);
    }
}

bool ClipVolume::isWhollyOutside(const VertexBuffer::Bounds& box) const {
    std::array<Corner, CORNERS> corners;
    for (int i = 0; i < CORNERS; ++i) {
        const auto pick = [&](int axis) { return double{(i >> axis & 1 ? box.most : box.least)[axis]}; };
        corners[i] = project({pick(0), pick(1), pick(2)});
    }

    // Side 2a stands for `clip[a] >= -w`, side 2a + 1 for `clip[a] <= w`.
    for (int side = 0; side < SIDES; ++side) {
        const int axis = side / 2;
        const double sign = side % 2 == 0 ? -1 : 1;
        const double margin = axis < 2 ? _edgeMargins[axis] : DEPTH_MARGIN;
        const bool isBeyond = std::ranges::all_of(corners, [&](const Corner& corner) {
            const double w = corner.clip[3];
            return sign * corner.clip[axis] - w > margin * std::abs(w) + 2 * corner.roundOff;
        });
        if (isBeyond) return true;
    }
    return false;
}

ClipVolume::Corner ClipVolume::project(const std::array<double, 3>& point) const {
    Corner corner;
    for (int row = 0; row < SIZE; ++row) {
        double size = _magnitudes[at(row, TRANSLATION)];
        corner.clip[row] = _toClip[at(row, TRANSLATION)];
        for (int column = 0; column < TRANSLATION; ++column) {
            corner.clip[row] += _toClip[at(row, column)] * point[column];
            size += _magnitudes[at(row, column)] * std::abs(point[column]);
        }
        corner.roundOff = std::max(corner.roundOff, RELATIVE_ROUND_OFF * size);
    }
    return corner;
}

}  // namespace com::halvora::m3g
