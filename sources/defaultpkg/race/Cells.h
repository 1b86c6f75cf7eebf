// Goes between points on the track and the cells of the level.
#pragma once

#include "defaultpkg/model/Vector.h"
#include "defaultpkg/world/LevelGrid.h"
#include "defaultpkg/world/LevelSubdivisionCell.h"

namespace defaultpkg {

inline Vector centerOfCell(int column, int row) {
    return {LevelGrid::getCellCenter(column), LevelGrid::getCellCenter(row)};
}

/// Takes a packed cell, or the word of a crate or a barrel.
inline Vector centerOfCell(int packed) {
    return centerOfCell(LevelGrid::getPackedVertex_x(packed), LevelGrid::getPackedVertex_y(packed));
}

/// The column and row of a point, as whole numbers.
inline Vector cellOf(Vector point) {
    return {LevelGrid::getCol(point.x), LevelGrid::getRow(point.y)};
}

/// Null off the grid, which a fast object can reach for one tick.
inline LevelSubdivisionCell* collisionCellAt(int column, int row) {
    if (column < 0 || column >= LevelGrid::s_collisionModelColCount) return nullptr;
    if (row < 0 || row >= LevelGrid::s_collisionModelRowCount) return nullptr;

    return LevelGrid::s_levelSubdivision[column + (row << LevelGrid::s_collisionModelColShift)].get();
}

inline LevelSubdivisionCell* collisionCellAt(Vector point) {
    return collisionCellAt(LevelGrid::getCollisionModelCol(point.x),
                           LevelGrid::getCollisionModelRow(point.y));
}

}  // namespace defaultpkg
