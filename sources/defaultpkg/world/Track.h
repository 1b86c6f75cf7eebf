// The ground in the scene: a group for each area, which holds its mesh and then its props.
#pragma once

#include <vector>

#include "defaultpkg/world/SceneAssets.h"

namespace defaultpkg {

class Track {
public:
    static inline int _trackLoadingPhase = 0;

    /// The areas, border included.
    static inline int _subdivisionColCount = 0;
    static inline int _subdivisionRowCount = 0;
    static inline std::vector<Reference<m3g::Group>> _trackUnit;  ///< row after row

    static inline Reference<m3g::Texture2D> _trackTexture;

    /// One short phase of the build; true after the last.
    static bool initTrack3d();

    /// Leaves only the ground meshes, hidden, for the next track to reuse. Safe at any time.
    static void cleanTrack3d();

    static void attachStaticObjectToTrackGroup(const Reference<m3g::Mesh>& mesh, int packedPosition,
                                               bool fractional);

protected:
    static void initStatics() { releaseStatics(); }
    static void releaseStatics();

private:
    static int areaCount() { return _subdivisionColCount * _subdivisionRowCount; }

    static void measureGrid();
    static void dropAreas();
    static void initTempVertexPositions();
    static void initTrackGroups();
    static void initTerrainAppearance();
    /// One strip serves every area: all lay out their quads alike, so their indices are the same.
    static void initTempTrackTriangleStrips();
    static void initTempTrackGeomMesh();
    static void createSubdivisionArea(int areaColumn, int areaRow);

    static inline std::vector<Reference<m3g::VertexBuffer>> _tempTrackGeomVertexBuffer;  ///< by area
    static inline Reference<m3g::IndexBuffer> _tempTrackGeomTriangleStrips;
    static inline Reference<m3g::Appearance> _terrainAppearance;
    static inline Reference<m3g::Group> _finishLineGroup;
};

}  // namespace defaultpkg
