#include "defaultpkg/world/LevelSubdivisionCell.h"

#include <utility>

#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/LevelGrid.h"

namespace defaultpkg {

void LevelSubdivisionCell::initCollision(int vertexCount) {
    if (vertexCount <= 0) return;
    numCollisionVertices = vertexCount;
    collisionVertices = makeArray<std::int16_t>(vertexCount);
}

void LevelSubdivisionCell::initThings(int crates, int barrels, int decorations) {
    if (crates > 0) crateIndices = makeArray<char>(crates);
    if (barrels > 0) barrelIndices = makeArray<char>(barrels);
    if (decorations > 0) decorationIndices = makeArray<std::int16_t>(decorations);

    numCrates = crates;
    numBarrels = barrels;
    numDecorations = decorations;
}

void LevelSubdivisionCell::sortDecorations() {
    const auto southing = [this](int entry) {
        return LevelGrid::getPackedVertex_y(Level::s_decorations[decorationIndices[entry] & 0xFFFF]);
    };

    for (int first = 0; first < numDecorations; ++first) {
        for (int other = numDecorations - 1; other > first; --other) {
            if (southing(first) > southing(other))
                std::swap(decorationIndices[first], decorationIndices[other]);
        }
    }
}

}  // namespace defaultpkg
