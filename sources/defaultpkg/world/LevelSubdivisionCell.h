// The walls and things of one block of 8 by 5 map cells.
#pragma once

#include <cstdint>

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

/// A list that would be empty is null; any other is exactly as long as its count.
class LevelSubdivisionCell final : public Identified<LevelSubdivisionCell, 0x7000000A>,
                                   public ClassState<LevelSubdivisionCell> {
public:
    static constexpr int MAX_STATIC_OBJECTS = 16;

    ArrayReference<std::int16_t> collisionVertices;  ///< two packed cells for each wall
    int numCollisionVertices = 0;

    ArrayReference<char> crateIndices;
    ArrayReference<char> barrelIndices;
    ArrayReference<std::int16_t> decorationIndices;  ///< from north to south

    /// The index of a static object, above the position that it was registered with.
    ArrayReference<int> staticObjectEntries = makeArray<int>(MAX_STATIC_OBJECTS);

    int numCrates = 0;
    int numBarrels = 0;
    int numDecorations = 0;
    int numStaticObjectEntries = 0;

    void initCollision(int vertexCount);
    void initThings(int crates, int barrels, int decorations);
    void sortDecorations();
};

}  // namespace defaultpkg
