#include "defaultpkg/world/Fences.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/LevelGrid.h"

namespace defaultpkg {
namespace {

constexpr int POST_SPACING = 0.875_fx;  // cells
constexpr int POST_CLEARANCE = 3;       // normalised units
constexpr int POST_KIND = 0;

using Wall = std::pair<int, int>;

/// A wall is stored in every cell of the grid that it crosses.
std::vector<Wall> distinctWalls() {
    std::vector<Wall> walls;
    for (const auto& cell : LevelGrid::s_levelSubdivision) {
        for (int vertex = 0; vertex < cell->numCollisionVertices; vertex += 2) {
            const Wall wall{cell->collisionVertices[vertex], cell->collisionVertices[vertex + 1]};
            if (std::ranges::find(walls, wall) == walls.end()) walls.push_back(wall);
        }
    }
    return walls;
}

Vector unpacked(int cell) {
    return {LevelGrid::getPackedVertex_x(cell), LevelGrid::getPackedVertex_y(cell)};
}

/// The middle of a 16.16 column or row, in 256ths of the map.
int normalise(int cell, int cellCount) {
    const int scale = 256.0_fx / cellCount;
    return (scale / 2 + FixedPoint::multiply(cell, scale)) >> 16;
}

}  // namespace

int Fences::generateCollisionItems() {
    const std::vector<Wall> walls = distinctWalls();

    int reserved = 0;
    for (const auto& [from, to] : walls) reserved += countItemsInFence(from, to);
    Level::s_numDecorations += reserved;
    Level::s_decorations = makeArray<int>(Level::s_numDecorations);

    int written = 0;
    for (const auto& [from, to] : walls) written += generateSingleFence(from, to, written);
    return reserved;
}

int Fences::countItemsInFence(int from, int to) {
    const auto [dx, dy] = unpacked(from) - unpacked(to);
    return static_cast<int>(FixedPoint::sqrtWide(std::int64_t{dx * dx + dy * dy} << 16) / POST_SPACING);
}

int Fences::generateSingleFence(int from, int to, int start) {
    const int count = countItemsInFence(from, to);
    const Vector first = unpacked(from);
    const Vector last = unpacked(to);

    int written = 0;
    for (int post = 0; post < count; ++post) {
        const int share = post * (1.0_fx / count);
        const Vector cell{VectorMath::lerpF(first.x << 16, last.x << 16, share),
                          VectorMath::lerpF(first.y << 16, last.y << 16, share)};
        if (tryPlaceDecoration(start + written, POST_KIND, cell, POST_CLEARANCE)) ++written;
    }
    return written;
}

bool Fences::tryPlaceDecoration(int index, int kind, Vector cell, int clearance) {
    const Vector place{normalise(cell.x, Level::s_colCount), normalise(cell.y, Level::s_rowCount)};
    if (place.x < 0 || place.x > 255 || place.y < 0 || place.y > 255) return false;

    const auto isInTheWay = [&](int earlier) {
        return (unpacked(earlier) - place).isWithinBox(clearance + 1);
    };
    if (std::ranges::any_of(Level::s_decorations.span(0, index), isInTheWay)) return false;

    Level::s_decorations[index] = kind << 16 | place.x << 8 | place.y;
    return true;
}

}  // namespace defaultpkg
