#include "defaultpkg/world/HeightField.h"

#include <algorithm>

#include "defaultpkg/framework/resources/Resources.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/LevelGrid.h"

namespace defaultpkg {

void HeightField::loadHeightField() {
    const int level = Level::s_currentLevelIndex;
    const auto name = Resources::getResourceFile((level <= 9 ? "heightmap-0"_s : "heightmap-"_s) + level);
    const int cellCount = Level::s_colCount * Level::s_rowCount;
    if (Resources::loadResourceToResourceBuffer(name) < cellCount)
        Level::stopOnBroken(name, Resources::isInBundle(name) ? "it is cut short, smaller than the map"
                                                              : "it is missing from the bundle");

    _heightField = arrayFrom<char>(Resources::resourceBuffer.span(0, cellCount));
    for (char& height : _heightField) height &= ~1;
}

int HeightField::heightAt(int column, int row) {
    column = std::clamp(column, 0, Level::s_colCount - 1);
    row = std::clamp(row, 0, Level::s_rowCount - 1);
    return _heightField[column + row * Level::s_colCount] & 0xFF;
}

int HeightField::getTrackElevationInHeightfieldCoords(int x, int y) {
    const int column = LevelGrid::getCol(x);
    const int row = LevelGrid::getRow(y);
    const auto shareOfCell = [](int position) {
        return VectorMath::saturateF(
            FixedPoint::divide(position % LevelGrid::CELL_SIZE, LevelGrid::CELL_SIZE));
    };
    const auto alongRow = [&](int edge) {
        return VectorMath::lerpF(heightAt(column, edge) << 16, heightAt(column + 1, edge) << 16,
                                 shareOfCell(x));
    };
    return VectorMath::roundFixed(VectorMath::lerpF(alongRow(row), alongRow(row + 1), shareOfCell(y)));
}

WorldVector HeightField::groundAt(Vector point) {
    constexpr float HIGHEST = 10;
    const auto elevation = static_cast<float>(getTrackElevationInHeightfieldCoords(point.x, point.y));
    return toWorld(point, elevation * (1.0F / 255) * HIGHEST);
}

WorldVector HeightField::softenedNormalAt(Vector point, int reach, int heading) {
    const auto sample = [&](Vector offset) { return groundAt(point + offset.rotated(heading)); };
    const WorldVector first = sample({-reach, reach});
    const WorldVector second = sample({reach, reach});
    const WorldVector third = sample({0, -reach});

    const WorldVector normal = (second - first).cross(third - second);
    return WorldVector{0.5F * normal.x, normal.y, 0.5F * normal.z}.normalised();
}

}  // namespace defaultpkg
