#include "defaultpkg/world/LevelGrid.h"

#include <algorithm>

#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/StaticObjects.h"
#include "javax/microedition/m3g/Mesh.h"

namespace defaultpkg {
namespace {

constexpr int MAX_COLLISION_VERTICES = 126;

bool isInGridCell(int item, bool normalised, int gridColumn, int gridRow) {
    const Vector position = Level::positionOf(item, normalised);
    return LevelGrid::getCollisionModelCol(position.x) == gridColumn &&
           LevelGrid::getCollisionModelRow(position.y) == gridRow;
}

template <typename Index>
void listItems(const ArrayReference<Index>& indices, const ArrayReference<int>& items, bool normalised,
               int gridColumn, int gridRow) {
    int count = 0;
    for (int item = 0; indices && item < items.length(); ++item) {
        if (isInGridCell(items[item], normalised, gridColumn, gridRow))
            indices[count++] = static_cast<Index>(item);
    }
}

}  // namespace

void LevelGrid::dropGrid() {
    s_levelSubdivision = nullptr;
    s_collisionModelColCount = s_collisionModelRowCount = s_collisionModelColShift = 0;
}

void LevelGrid::loadCollisionModel() {
    s_collisionModelColCount = Level::s_colCount / GRID_CELL_COLUMNS;
    s_collisionModelRowCount = Level::s_rowCount / GRID_CELL_ROWS;
    s_collisionModelColShift = Level::getShift(s_collisionModelColCount);
    s_levelSubdivision =
        makeArray<Reference<LevelSubdivisionCell>>(s_collisionModelColCount * s_collisionModelRowCount);

    for (Reference<LevelSubdivisionCell>& cell : s_levelSubdivision) {
        const int count = Level::readByte();
        if (count % 2 != 0 || count > MAX_COLLISION_VERTICES)
            Level::stopOnBrokenLevel("a list of its walls has an odd or too large count");

        cell = makeReference<LevelSubdivisionCell>();
        cell->initCollision(count);
        std::ranges::copy(Level::readShorts(count), cell->collisionVertices.begin());
    }
}

void LevelGrid::placeThingsToSubdivision() {
    for (int row = 0; row < s_collisionModelRowCount; ++row) {
        for (int column = 0; column < s_collisionModelColCount; ++column) {
            const auto& cell = s_levelSubdivision[column + (row << s_collisionModelColShift)];
            cell->initThings(
                countStuffInCell(Level::s_crates, Level::s_numCrates, column, row, true),
                countStuffInCell(Level::s_barrels, Level::s_numBarrels, column, row, true),
                countStuffInCell(Level::s_decorations, Level::s_numDecorations, column, row, false));
            putStuffToCell(cell, column, row);
            cell->sortDecorations();
        }
    }
}

int LevelGrid::countStuffInCell(const ArrayReference<int>& items, int count, int gridColumn, int gridRow,
                                bool tilePositions) {
    const auto isInside = [&](int item) { return isInGridCell(item, !tilePositions, gridColumn, gridRow); };
    return count > 0 ? static_cast<int>(std::ranges::count_if(items.span(0, count), isInside)) : 0;
}

void LevelGrid::putStuffToCell(const Reference<LevelSubdivisionCell>& cell, int gridColumn, int gridRow) {
    listItems(cell->barrelIndices, Level::s_barrels, false, gridColumn, gridRow);
    listItems(cell->crateIndices, Level::s_crates, false, gridColumn, gridRow);
    listItems(cell->decorationIndices, Level::s_decorations, true, gridColumn, gridRow);
}

LevelSubdivisionCell* LevelGrid::gridCellOf(int column, int row) {
    const int gridColumn = column / GRID_CELL_COLUMNS;
    const int gridRow = row / GRID_CELL_ROWS;
    if (column < 0 || row < 0 || gridColumn >= s_collisionModelColCount ||
        gridRow >= s_collisionModelRowCount)
        return nullptr;
    return s_levelSubdivision[(gridRow << s_collisionModelColShift) + gridColumn].get();
}

int LevelGrid::getBarrelInCell(int column, int row, bool presentOnly) {
    const LevelSubdivisionCell* cell = gridCellOf(column, row);
    if (!cell) return -1;

    for (const int index : cell->barrelIndices) {
        const int barrel = Level::s_barrels[index];
        if (presentOnly && barrel >> 16 != 0) continue;
        if (getPackedVertex_x(barrel) == column && getPackedVertex_y(barrel) == row) return index;
    }
    return -1;
}

void LevelGrid::linkStaticObjectToLevelSubdivisionCell(int index, int position, bool normalised) {
    const Vector point = Level::positionOf(position, normalised);
    LevelSubdivisionCell* cell = gridCellOf(getCol(point.x), getRow(point.y));
    if (!cell) Level::stopOnBrokenLevel("one of its things lies off the map");
    if (cell->numStaticObjectEntries == LevelSubdivisionCell::MAX_STATIC_OBJECTS)
        Level::stopOnBrokenLevel("it has more than 16 crates and barrels in one block");

    cell->staticObjectEntries[cell->numStaticObjectEntries++] = index << 16 | (position & 0xFFFF);
}

void LevelGrid::setStatic3dObjectVisiblityState(int position, bool visible) {
    const LevelSubdivisionCell* cell = gridCellOf(getPackedVertex_x(position), getPackedVertex_y(position));
    if (!cell || !StaticObjects::_staticObjects) return;

    for (const int entry : cell->staticObjectEntries.span(0, cell->numStaticObjectEntries)) {
        if ((entry & 0xFFFF) == (position & 0xFFFF))
            return StaticObjects::_staticObjects[entry >> 16]->setRenderingEnable(visible);
    }
}

}  // namespace defaultpkg
