// Turns the map and its hills into the vertices of the ground, one area of 4 by 5 cells at a time.
#pragma once

#include <array>
#include <span>

#include "defaultpkg/base/Runtime.h"
#include "defaultpkg/world/WorldSpace.h"

namespace defaultpkg {

/// Positions are in mesh units, of which a map cell has 128. Round the map lies a border of three areas,
/// which mirrors its hills.
class TrackGeometry {
public:
    static constexpr int AREA_COLUMNS = 4;
    static constexpr int AREA_ROWS = 5;
    static constexpr int BORDER_AREAS = 3;
    static constexpr int AREA_VERTICES = 4 * AREA_COLUMNS * AREA_ROWS;

    /// Mesh units in a unit of the scene.
    static constexpr float MESH_POSITION_VALUE_MULTIPLIER = 64;

    // The area that was calculated last.
    static inline ArrayReference<short> _tempTrackGeomPosition;
    static inline ArrayReference<char> _tempTrackGeomTexCoord;  ///< in 128ths of the atlas
    static inline ArrayReference<char> _tempTrackGeomColor;

    /// The one strip that runs through the quads of any area.
    static inline ArrayReference<int> _tempTrackGeomIndexBuffer;
    static inline int _tempTrackGeomStripLength = 0;

    static void initTempTrackGeomIndexBuffer();
    static void calculateArea(int areaColumn, int areaRow);

    /// For a value of the height field.
    static short meshHeight(int height) {
        return static_cast<short>(MESH_POSITION_VALUE_MULTIPLIER * (static_cast<float>(height) / 25.6F));
    }

    /// Writes u and v for the four corners, clockwise from the north-west.
    static void calculateTexcoords(int tileCode, int index, const ArrayReference<char>& texCoords);

    static WorldVector calculateVertexNormal(int column, int row);
    static WorldVector calculateTriangleNormal(WorldVector first, WorldVector second, WorldVector third);

    /// Writes red, green and blue. Quirk: the ground is the darker the more it faces the light.
    static void calculateShade(int index, const ArrayReference<char>& colours, WorldVector normal);

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
