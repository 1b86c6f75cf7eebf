#include "defaultpkg/world/TrackGeometry.h"

#include <algorithm>
#include <cstdint>

#include "defaultpkg/world/HeightField.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {
namespace {

constexpr int CELL = 128;

struct Corner {
    int x, z;
};
constexpr Corner CORNERS[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

constexpr int BORDER_TILE = 10;

// How a cell of the atlas is laid on a quad.
constexpr int TURN_ONCE = 0x02;
constexpr int TURN_TWICE = 0x04;
constexpr int TURN_THRICE = 0x08;
constexpr int MIRROR_X = 0x10;
constexpr int MIRROR_Z = 0x20;

struct TileLook {
    int atlasCell;
    int flags;
};

constexpr int TILE_ENTRIES = 53;

/// Tiles come in tens: four that are turned, then six that are mirrored, of which one shares its neighbour's
/// cell.
constexpr std::array<TileLook, TILE_ENTRIES> makeRotations(int turned, int mirrored, int shared) {
    std::array<TileLook, TILE_ENTRIES> looks{};
    for (int entry = 0; entry < TILE_ENTRIES; ++entry) {
        const int place = entry % 10;
        looks[entry] = {9 * (entry / 10) + (place <= 5 ? place : place - 1), place < 4    ? turned
                                                                             : place == 5 ? shared
                                                                                          : mirrored};
    }
    return looks;
}

/// By the top two bits of a tile's code.
constexpr std::array TILE_ROTATIONS{
    makeRotations(0, 0, TURN_THRICE),
    makeRotations(TURN_THRICE, MIRROR_X, TURN_THRICE | MIRROR_Z),
    makeRotations(TURN_TWICE, MIRROR_Z, TURN_THRICE | MIRROR_X),
    makeRotations(TURN_ONCE, MIRROR_X | MIRROR_Z, TURN_ONCE),
};

/// By the theme's art.
constexpr std::uint32_t SHADE_TINTS[] = {0x01457B, 0xA7AAA0, 0x1B008E, 0x6CABE1};

const WorldVector _lightVector = WorldVector{44, 50, 82}.normalised();

WorldVector gridPoint(int column, int row) {
    return {static_cast<float>(CELL * column),
            static_cast<float>(TrackGeometry::meshHeight(HeightField::heightAt(column, row))),
            static_cast<float>(CELL * row)};
}

}  // namespace

void TrackGeometry::initStatics() {
    _tempTrackGeomPosition = makeArray<short>(3 * AREA_VERTICES);
    _tempTrackGeomTexCoord = makeArray<char>(2 * AREA_VERTICES);
    _tempTrackGeomColor = makeArray<char>(3 * AREA_VERTICES);
    _tempTrackGeomIndexBuffer = makeArray<int>(130);
    _tempTrackGeomStripLength = 0;
}

void TrackGeometry::releaseStatics() {
    _tempTrackGeomPosition = nullptr;
    _tempTrackGeomTexCoord = _tempTrackGeomColor = nullptr;
    _tempTrackGeomIndexBuffer = nullptr;
}

void TrackGeometry::initTempTrackGeomIndexBuffer() {
    _tempTrackGeomStripLength = 0;
    const auto append = [](std::initializer_list<int> indices) {
        for (const int index : indices) _tempTrackGeomIndexBuffer[_tempTrackGeomStripLength++] = index;
    };

    // Neighbours share the places of their corners, so the triangles that join them have no area.
    for (int first = 0; first < AREA_VERTICES; first += 4) {
        const int next = first + 4;
        append({first + 3, first, first + 2, first + 1});
        if (next == AREA_VERTICES) break;

        append({first + 2, first + 2});
        if (next % (4 * AREA_COLUMNS) == 0) append({next + 3, next + 3});
    }
}

TrackGeometry::Reflection::Reflection(int index, int count)
    : isFlipped(index < 0 || index >= count),
      cell(index < 0   ? -index - 1
           : isFlipped ? 2 * count - index - 1
                       : index) {}

TrackGeometry::QuadCell::QuadCell(int column, int row)
    : meshColumn(column),
      meshRow(row),
      across(column - BORDER_AREAS * AREA_COLUMNS, Level::s_colCount),
      down(row - BORDER_AREAS * AREA_ROWS, Level::s_rowCount) {}

int TrackGeometry::QuadCell::tileCode() const {
    return across.isFlipped || down.isFlipped ? BORDER_TILE : Level::tileAt(across.cell, down.cell);
}

void TrackGeometry::calculateQuadPosition(const QuadCell& cell, int index) {
    for (const Corner& corner : CORNERS) {
        const std::span position = _tempTrackGeomPosition.span(index, 3);
        position[0] = static_cast<short>(CELL * (cell.meshColumn + corner.x));
        position[1] = meshHeight(HeightField::heightAt(cell.across.side(corner.x), cell.down.side(corner.z)));
        position[2] = static_cast<short>(CELL * (cell.meshRow + corner.z));
        index += 3;
    }
}

void TrackGeometry::calculateQuadShades(const QuadCell& cell, int index) {
    for (const Corner& corner : CORNERS) {
        const WorldVector normal =
            calculateVertexNormal(cell.across.side(corner.x), cell.down.side(corner.z));
        calculateShade(index, _tempTrackGeomColor, normal);
        index += 3;
    }
}

void TrackGeometry::calculateTexcoords(int tileCode, int index, const ArrayReference<char>& texCoords) {
    constexpr int ATLAS_COLUMNS = 8;
    constexpr int ATLAS_CELL = 16;
    constexpr int INSET = 1;  // keeps the filter away from the neighbouring cells

    const int entry = tileCode % 64;
    const auto [cell, flags] = TILE_ROTATIONS[tileCode / 64][entry < TILE_ENTRIES ? entry : 0];
    const int turns = flags & TURN_THRICE ? 3 : flags & TURN_TWICE ? 2 : flags & TURN_ONCE ? 1 : 0;

    for (int corner = 0; corner < 4; ++corner) {
        int source = flags & MIRROR_X ? corner ^ 1 : corner;
        if (flags & MIRROR_Z) source = 3 - source;

        const auto [x, z] = CORNERS[(source + turns) % 4];
        texCoords[index++] =
            static_cast<char>(cell % ATLAS_COLUMNS * ATLAS_CELL + INSET + x * (ATLAS_CELL - 2 * INSET));
        texCoords[index++] =
            static_cast<char>(cell / ATLAS_COLUMNS * ATLAS_CELL + INSET + z * (ATLAS_CELL - 2 * INSET));
    }
}

WorldVector TrackGeometry::calculateVertexNormal(int column, int row) {
    const WorldVector centre = gridPoint(column, row);
    const WorldVector around[] = {gridPoint(column - 1, row), gridPoint(column, row - 1),
                                  gridPoint(column + 1, row), gridPoint(column, row + 1)};

    WorldVector sum;
    for (int side = 0; side < 4; ++side)
        sum = sum + calculateTriangleNormal(around[side], centre, around[(side + 1) % 4]);
    return (sum * 0.25F).normalised();
}

WorldVector TrackGeometry::calculateTriangleNormal(WorldVector first, WorldVector second, WorldVector third) {
    return (second - first).cross(third - first).normalised();
}

void TrackGeometry::calculateShade(int index, const ArrayReference<char>& colours, WorldVector normal) {
    const auto weight =
        static_cast<std::uint32_t>(std::clamp(static_cast<int>(255 * normal.dot(_lightVector)), 0, 255));
    const std::uint32_t tint = SHADE_TINTS[Level::themeArt()];

    // From white towards the tint, red and blue in one multiplication.
    const auto blend = [&](std::uint32_t white) { return (((tint & white) - white) * weight >> 8) + white; };
    const std::uint32_t redBlue = blend(0xFF00FF);
    colours[index] = static_cast<char>(redBlue >> 16);
    colours[index + 1] = static_cast<char>(blend(0x00FF00) >> 8);
    colours[index + 2] = static_cast<char>(redBlue);
}

}  // namespace defaultpkg
