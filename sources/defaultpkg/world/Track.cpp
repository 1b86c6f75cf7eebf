#include "defaultpkg/world/Track.h"

#include "defaultpkg/world/FinishLine.h"
#include "defaultpkg/world/HeightField.h"
#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/LevelGrid.h"
#include "defaultpkg/world/TrackGeometry.h"
#include "defaultpkg/world/TrackVisibility.h"
#include "javax/microedition/m3g/TriangleStripArray.h"

namespace defaultpkg {
namespace {

using namespace m3g;
using Geometry = TrackGeometry;

enum Phase { HILLS, VERTICES, GROUPS, APPEARANCE, MESHES, FIRST_ROW };

}  // namespace

void Track::releaseStatics() {
    _trackUnit.clear();
    _tempTrackGeomVertexBuffer.clear();
    _tempTrackGeomTriangleStrips = nullptr;
    _trackTexture = nullptr;
    _terrainAppearance = nullptr;
    _finishLineGroup = nullptr;
    _trackLoadingPhase = _subdivisionColCount = _subdivisionRowCount = 0;
}

bool Track::initTrack3d() {
    const int phase = _trackLoadingPhase++;
    switch (phase) {
        case HILLS: measureGrid(); return false;
        case VERTICES: initTempVertexPositions(); return false;
        case GROUPS: initTrackGroups(); return false;
        case APPEARANCE: initTerrainAppearance(); return false;
        case MESHES:
            Geometry::initTempTrackGeomIndexBuffer();
            initTempTrackTriangleStrips();
            initTempTrackGeomMesh();
            return false;
        default: break;
    }

    const int row = phase - FIRST_ROW;
    for (int column = 0; column < _subdivisionColCount; ++column) createSubdivisionArea(column, row);
    if (row < _subdivisionRowCount - 1) return false;

    _finishLineGroup = FinishLine::initFinishLine();
    SceneAssets::_gameWorld->addChild(_finishLineGroup);
    return true;
}

void Track::measureGrid() {
    HeightField::loadHeightField();

    const int columns = Level::s_colCount / Geometry::AREA_COLUMNS + 2 * Geometry::BORDER_AREAS;
    const int rows = Level::s_rowCount / Geometry::AREA_ROWS + 2 * Geometry::BORDER_AREAS;
    if (columns != _subdivisionColCount || rows != _subdivisionRowCount) dropAreas();

    _subdivisionColCount = columns;
    _subdivisionRowCount = rows;
    TrackVisibility::initTrackVisibility();
}

void Track::dropAreas() {
    for (const auto& group : _trackUnit) SceneAssets::_gameWorld->removeChild(group);
    _trackUnit.clear();
    _tempTrackGeomVertexBuffer.clear();
    _tempTrackGeomTriangleStrips = nullptr;
}

void Track::initTempVertexPositions() {
    while (std::ssize(_tempTrackGeomVertexBuffer) < areaCount()) {
        const auto& buffer = _tempTrackGeomVertexBuffer.emplace_back(makeReference<VertexBuffer>());
        buffer->setPositions(makeReference<VertexArray>(Geometry::AREA_VERTICES, 3, 2),
                             1 / Geometry::MESH_POSITION_VALUE_MULTIPLIER, nullptr);
        buffer->setTexCoords(0, makeReference<VertexArray>(Geometry::AREA_VERTICES, 2, 1), 1.0F / 128,
                             nullptr);
        buffer->setColors(makeReference<VertexArray>(Geometry::AREA_VERTICES, 3, 1));
    }
}

void Track::initTrackGroups() {
    while (std::ssize(_trackUnit) < areaCount()) {
        const auto& group = _trackUnit.emplace_back(makeReference<Group>());
        group->setRenderingEnable(false);
        SceneAssets::_gameWorld->addChild(group);
    }
}

void Track::initTerrainAppearance() {
    // The quads face down.
    if (!_terrainAppearance)
        _terrainAppearance =
            SceneAssets::makeAppearance(nullptr, SceneAssets::_polyModeCullFront, SceneAssets::LAYER_TERRAIN);

    _trackTexture =
        SceneAssets::loadTexture2D("/tracktexture-"_s + (Level::themeArt() + 1) + ".png", true, false);
    _terrainAppearance->setTexture(0, _trackTexture);
    _terrainAppearance->setFog(SceneAssets::_globalFog);
}

void Track::initTempTrackTriangleStrips() {
    if (_tempTrackGeomTriangleStrips) return;
    _tempTrackGeomTriangleStrips = makeReference<TriangleStripArray>(
        Geometry::_tempTrackGeomIndexBuffer, arrayOf({Geometry::_tempTrackGeomStripLength}));
}

void Track::initTempTrackGeomMesh() {
    if (_trackUnit.front()->getChildCount() > 0) return;
    for (int area = 0; area < areaCount(); ++area)
        _trackUnit[area]->addChild(makeReference<Mesh>(_tempTrackGeomVertexBuffer[area],
                                                       _tempTrackGeomTriangleStrips, _terrainAppearance));
}

void Track::createSubdivisionArea(int areaColumn, int areaRow) {
    for (int quad = 0; quad < Geometry::AREA_QUADS; ++quad) {
        const int quadColumn = quad % Geometry::AREA_COLUMNS;
        const int quadRow = quad / Geometry::AREA_COLUMNS;
        const Geometry::QuadCell cell(areaColumn * Geometry::AREA_COLUMNS + quadColumn,
                                      areaRow * Geometry::AREA_ROWS + quadRow);
        Geometry::calculateQuadPosition(cell, 12 * quad);
        Geometry::calculateTexcoords(cell.tileCode(), 8 * quad, Geometry::_tempTrackGeomTexCoord);
        Geometry::calculateQuadShades(cell, 12 * quad);
    }

    const VertexBuffer& buffer = *_tempTrackGeomVertexBuffer.at(areaRow * _subdivisionColCount + areaColumn);
    buffer.positions->set(0, Geometry::AREA_VERTICES, Geometry::_tempTrackGeomPosition);
    buffer.texCoords->set(0, Geometry::AREA_VERTICES, Geometry::_tempTrackGeomTexCoord);
    buffer.colors->set(0, Geometry::AREA_VERTICES, Geometry::_tempTrackGeomColor);
}

void Track::attachStaticObjectToTrackGroup(const Reference<Mesh>& mesh, int packedPosition, bool fractional) {
    const Vector point = Level::positionOf(packedPosition, fractional);
    const int column = LevelGrid::getCol(point.x) / Geometry::AREA_COLUMNS + Geometry::BORDER_AREAS;
    const int row = LevelGrid::getRow(point.y) / Geometry::AREA_ROWS + Geometry::BORDER_AREAS;
    _trackUnit.at(row * _subdivisionColCount + column)->addChild(mesh);
}

void Track::cleanTrack3d() {
    for (const auto& group : _trackUnit) {
        SceneAssets::cleanGroup(group, 1);
        group->setRenderingEnable(false);
    }
    TrackVisibility::_visibilityFlags.fill(0);

    if (_finishLineGroup) SceneAssets::_gameWorld->removeChild(_finishLineGroup);
    _finishLineGroup = nullptr;
    // The terrain's appearance outlives the track: without this it would keep the texture, 4 MB of pixels
    // and their mipmaps, until the next one is decoded, when a load holds the most.
    _trackTexture = nullptr;
    if (_terrainAppearance) _terrainAppearance->setTexture(0, nullptr);
}

}  // namespace defaultpkg
