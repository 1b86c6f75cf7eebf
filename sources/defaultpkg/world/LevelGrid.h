// The level's cells, and the coarser grid by which walls and things are looked up.
#pragma once

#include "defaultpkg/world/LevelSubdivisionCell.h"

namespace defaultpkg {

class LevelGrid {
public:
    /// In 16.16 units.
    static constexpr int CELL_SIZE = 32 << 16;

    /// The map cells in a cell of the grid.
    static constexpr int GRID_CELL_COLUMNS = 8;
    static constexpr int GRID_CELL_ROWS = 5;

    static constexpr int s_collisionModelCellSize = GRID_CELL_COLUMNS * CELL_SIZE;

    static inline ArrayReference<Reference<LevelSubdivisionCell>> s_levelSubdivision;  ///< row after row
    static inline int s_collisionModelColCount = 0;
    static inline int s_collisionModelRowCount = 0;
    static inline int s_collisionModelColShift = 0;

    static constexpr int getCol(int x) { return x / CELL_SIZE; }
    static constexpr int getRow(int y) { return y / CELL_SIZE; }
    static constexpr int getCellCenter(int index) { return index * CELL_SIZE + CELL_SIZE / 2; }
    static constexpr int getPackedVertex_x(int packed) { return (packed >> 8) & 0xFF; }
    static constexpr int getPackedVertex_y(int packed) { return packed & 0xFF; }
    static constexpr int getCollisionModelCol(int x) { return x / (GRID_CELL_COLUMNS * CELL_SIZE); }
    static constexpr int getCollisionModelRow(int y) { return y / (GRID_CELL_ROWS * CELL_SIZE); }

    static int getCollisionCell(int x, int y) {
        return (getCollisionModelRow(y) << s_collisionModelColShift) + getCollisionModelCol(x);
    }

    static void loadCollisionModel();
    static void dropGrid();

    /// Lists every crate, barrel and decoration in the cell of the grid that it stands in.
    static void placeThingsToSubdivision();
    static int countStuffInCell(const ArrayReference<int>& items, int count, int gridColumn, int gridRow,
                                bool tilePositions);
    static void putStuffToCell(const Reference<LevelSubdivisionCell>& cell, int gridColumn, int gridRow);

    static void linkStaticObjectToLevelSubdivisionCell(int index, int position, bool normalised);

    /// The index of the barrel in that map cell, or -1.
    static int getBarrelInCell(int column, int row, bool presentOnly);

    /// Shows or hides the prop in a packed cell, if there is one.
    static void setStatic3dObjectVisiblityState(int position, bool visible);

protected:
    static void initStatics() { dropGrid(); }
    static void releaseStatics() { dropGrid(); }

private:
    /// Null for a map cell outside the grid.
    static LevelSubdivisionCell* gridCellOf(int column, int row);
};

}  // namespace defaultpkg
