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
    static constexpr int AREA_QUADS = AREA_COLUMNS * AREA_ROWS;
    static constexpr int AREA_VERTICES = 4 * AREA_QUADS;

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

    /// A column or row of the mesh, reflected into the map where it lies in the border.
    struct Reflection {
        Reflection(int index, int count);

        /// The line of the height field at the near (0) or the far (1) side of the quad.
        int side(int which) const { return cell + (isFlipped ? 1 - which : which); }

        bool isFlipped;
        int cell;
    };

    /// A quad at a column and row of the mesh, counted from the border's corner, and the map cell it shows.
    struct QuadCell {
        QuadCell(int column, int row);

        /// Mirrored quads of the border all show the same plain tile.
        int tileCode() const;

        int meshColumn;
        int meshRow;
        Reflection across;
        Reflection down;
    };

    /// Writes x, height and z of the four corners of a quad, clockwise from the north-west.
    static void calculateQuadPosition(const QuadCell& cell, int index);

    /// Writes the colours of the four corners, from the slopes of the hills under them.
    static void calculateQuadShades(const QuadCell& cell, int index);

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
