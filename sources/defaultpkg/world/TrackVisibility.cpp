#include "defaultpkg/world/TrackVisibility.h"

#include <algorithm>

#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/world/ChaseCamera.h"
#include "defaultpkg/world/LevelGrid.h"
#include "defaultpkg/world/RaceScene.h"
#include "defaultpkg/world/Track.h"
#include "defaultpkg/world/TrackGeometry.h"

namespace defaultpkg {
namespace {

using Geometry = TrackGeometry;

constexpr int LOOK_AHEAD = 8 * LevelGrid::CELL_SIZE;

// Quirk: the window's centre stops at these areas of the map, whatever its size.
constexpr int LAST_CENTRE_COLUMN = 16;
constexpr int LAST_CENTRE_ROW = 12;

/// Half the box that stands in for an area. It is flat, since the frustum is twice too wide.
constexpr WorldVector AREA_EXTENT{4, 1.25F, 5};

bool isAreaInFrustum(int column, int row) {
    const WorldVector centre{static_cast<float>(2 * column + 1) * AREA_EXTENT.x, 5,
                             static_cast<float>(2 * row + 1) * AREA_EXTENT.z};
    return ChaseCamera::boxInFrustum(centre - ChaseCamera::_postEye, AREA_EXTENT);
}

int& flagsOf(int column, int row) {
    return TrackVisibility::_visibilityFlags[2 * row + column / 32];
}

}  // namespace

void TrackVisibility::initTrackVisibility() {
    _visibilityFlags = makeArray<int>(2 * Track::_subdivisionRowCount);
    _surroundingNodes.fill(0);
}

void TrackVisibility::updateTrackVisibility() {
    const Vector ahead = RaceState::playerCar().body().position() +
                         ChaseCamera::direction(ChaseCamera::_viewAngle, LOOK_AHEAD);
    const int left = std::clamp(LevelGrid::getCol(ahead.x) / Geometry::AREA_COLUMNS, 0, LAST_CENTRE_COLUMN) +
                     Geometry::BORDER_AREAS - WINDOW_REACH;
    const int top = std::clamp(LevelGrid::getRow(ahead.y) / Geometry::AREA_ROWS, 0, LAST_CENTRE_ROW) +
                    Geometry::BORDER_AREAS - WINDOW_REACH;
    if (!RaceScene::_isFirstFrame) resetTrackVisibility();

    std::size_t visited = 0;
    for (int row = top; row < std::min(top + WINDOW_SIZE, Track::_subdivisionRowCount); ++row) {
        for (int column = left; column < std::min(left + WINDOW_SIZE, Track::_subdivisionColCount);
             ++column) {
            const int area = row * Track::_subdivisionColCount + column;
            const bool isSeen = isAreaInFrustum(column, row);

            Track::_trackUnit[area]->setRenderingEnable(isSeen);
            if (isSeen) flagsOf(column, row) |= 1 << column % 32;
            _surroundingNodes[visited++] = area;
        }
    }
}

void TrackVisibility::resetTrackVisibility() {
    _visibilityFlags.fill(0);
    for (const int area : _surroundingNodes) Track::_trackUnit.at(area)->setRenderingEnable(false);
}

bool TrackVisibility::isVisible(int column, int row) {
    const int areaColumn = column / Geometry::AREA_COLUMNS + Geometry::BORDER_AREAS;
    const int areaRow = row / Geometry::AREA_ROWS + Geometry::BORDER_AREAS;
    if (areaColumn < 0 || areaColumn >= Track::_subdivisionColCount ||
        !_visibilityFlags.hasIndex(2 * areaRow))
        return false;
    return (flagsOf(areaColumn, areaRow) >> areaColumn % 32 & 1) != 0;
}

}  // namespace defaultpkg
