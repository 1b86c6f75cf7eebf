#include "defaultpkg/world/FinishLine.h"

#include <numeric>
#include <vector>

#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/world/HeightField.h"
#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/LevelGrid.h"
#include "defaultpkg/world/TrackGeometry.h"

namespace defaultpkg {
namespace {

using namespace m3g;

constexpr float MESH_UNITS = TrackGeometry::MESH_POSITION_VALUE_MULTIPLIER;

constexpr int POLE_HEIGHT = 400;
constexpr int POLE_DEPTH = 2;  // how far it is sunk into the ground
constexpr int BANNER_CLEARANCE = 300;
constexpr int BANNER_HEIGHT = 110;
constexpr int BANNER_SAG = 110;

/// Collects a strip of upright edges.
class Ribbon {
public:
    void addEdge(Vector point, int dx, int dz, int bottom, int height, int u, int bottomV, int topV) {
        const WorldVector place = toWorld(point, 0) * MESH_UNITS;
        const int x = static_cast<int>(place.x) + dx;
        const int z = static_cast<int>(place.z) + dz;
        _positions.insert(_positions.end(), {x, bottom, z, x, bottom + height, z});
        _texCoords.insert(_texCoords.end(), {u, bottomV, u, topV});
    }

    Reference<Mesh> makeMesh(const Reference<Appearance>& appearance, bool isClosed) const {
        std::vector<int> indices(_positions.size() / 3);
        std::iota(indices.begin(), indices.end(), 0);
        if (isClosed) indices.insert(indices.end(), {0, 1});
        return SceneAssets::makeStrip(SceneAssets::makeVertexArray(arrayFrom<short>(_positions), 3),
                                      1 / MESH_UNITS, arrayFrom<char>(_texCoords), arrayFrom<int>(indices),
                                      appearance);
    }

private:
    std::vector<int> _positions;
    std::vector<int> _texCoords;
};

int elevationAt(Vector point) {
    return HeightField::getTrackElevationInHeightfieldCoords(point.x, point.y);
}

}  // namespace

void FinishLine::releaseStatics() {
    _finishLineTexture = nullptr;
    _finishLineAppearance = nullptr;
}

Reference<Group> FinishLine::initFinishLine() {
    if (!_finishLineAppearance) {
        _finishLineTexture = SceneAssets::loadAlphaTexture2D("/finish-line.png"_s, false, true);
        _finishLineAppearance = SceneAssets::makeAppearance(
            _finishLineTexture, SceneAssets::_polyModeCullNone, SceneAssets::LAYER_FINISH_LINE);
        _finishLineAppearance->setCompositingMode(SceneAssets::makeTranslucent(true));
    }
    // The fog is taken per race, as the ground's is: the appearance lasts the whole run, and with the fog of
    // the first race the line would glow in that theme's haze on every track after it.
    _finishLineAppearance->setFog(SceneAssets::_globalFog);

    const auto group = makeReference<Group>();
    const int count = Level::s_numCheckpointVertices;
    if (count < 2) return group;

    const int from = Level::s_checkPoints[count - 2];
    const int to = Level::s_checkPoints[count - 1];
    for (const int cell : {from, to})
        group->addChild(createPole(Level::positionOf(cell, false), _finishLineAppearance));
    if (from != to) group->addChild(createFinishLineFlag(from, to, _finishLineAppearance));
    return group;
}

Reference<Mesh> FinishLine::createPole(Vector point, const Reference<Appearance>& appearance) {
    struct Edge {
        int dx, dz, u;
    };
    constexpr Edge PRISM[] = {{-8, -8, 0}, {-8, 8, 8}, {0, 8, 15}};

    Ribbon pole;
    const int bottom = TrackGeometry::meshHeight(elevationAt(point)) - POLE_DEPTH;
    for (const auto& [dx, dz, u] : PRISM) pole.addEdge(point, dx, dz, bottom, POLE_HEIGHT, u, 0, 31);
    return pole.makeMesh(appearance, true);
}

Reference<Mesh> FinishLine::createFinishLineFlag(int from, int to, const Reference<Appearance>& appearance) {
    const Vector start = Level::positionOf(from, false);
    const Vector end = Level::positionOf(to, false);
    const auto [columns, rows] = (end - start) / LevelGrid::CELL_SIZE;
    const int segments = 2 * static_cast<int>(std::sqrt(columns * columns + rows * rows));

    Ribbon banner;
    for (int edge = 0; edge <= segments; ++edge) {
        const int share = edge * (1.0_fx / segments);
        const Vector point{VectorMath::lerpF(start.x, end.x, share),
                           VectorMath::lerpF(start.y, end.y, share)};
        const int ground = VectorMath::lerpF(elevationAt(start) << 16, elevationAt(end) << 16, share) >> 16;
        const int bottom =
            TrackGeometry::meshHeight(ground) + BANNER_CLEARANCE - FixedPoint::sin(share >> 8, BANNER_SAG);
        banner.addEdge(point, 0, 0, bottom, BANNER_HEIGHT, edge % 2 == 0 ? 16 : 31, 31, 0);
    }
    return banner.makeMesh(appearance, false);
}

}  // namespace defaultpkg
