#include "defaultpkg/screens/hud/Radar.h"

#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/TrackItems.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {
namespace {

constexpr int WINDOW_LEFT = 16;
constexpr int WINDOW_TOP = 13;
constexpr int WINDOW_SIZE = 40;
constexpr int WINDOW_REACH = WINDOW_SIZE / 2;

/// The collision cells to each side of the player's that can show in the window.
constexpr int REACH_COLUMNS = 3;
constexpr int REACH_ROWS = 4;

constexpr int WALL_COLOR = 0x24AA50;
constexpr int FINISH_LINE_COLOR = 0x34FE62;

struct MarkerColors {
    int fill;
    int accent;
};
constexpr MarkerColors BARREL_COLORS{0xFF3221, 0x993221};
constexpr MarkerColors CRATE_COLORS{0x1DFF42, 0x1D8842};

bool isInWindow(Vector point) {
    return GameLogic::insideElement(point.x, point.y, -WINDOW_REACH, -WINDOW_REACH, WINDOW_SIZE, WINDOW_SIZE);
}

/// A marker changes between a dot and a cross every two frames, out of step with its neighbours in the list.
void paintItemMarker(const Reference<Graphics>& g, Vector point, int entry, MarkerColors colors) {
    constexpr Vector CORNERS[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    constexpr Vector SIDES[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

    if (!isInWindow(point)) return;

    const bool isLarge = (entry & 1) != (Timing::tickNumber >> 1 & 1);
    const int radius = isLarge ? 1 : 0;
    Drawing::setColor(g, colors.fill);
    Drawing::fillRect(g, point.x - radius, point.y - radius, 2 * radius + 1, 2 * radius + 1);

    Drawing::setColor(g, colors.accent);
    for (const Vector offset : isLarge ? CORNERS : SIDES)
        Drawing::fillRect(g, point.x + offset.x, point.y + offset.y, 1, 1);
}

}  // namespace

Vector Radar::MapView::pointOf(int packedCell) const {
    return pointOf({LevelGrid::getPackedVertex_x(packedCell), LevelGrid::getPackedVertex_y(packedCell)});
}

void Radar::paintMap() {
    const Reference<Graphics>& g = Drawing::graphics;
    const Entity& player = RaceState::playerCar().body();
    const MapView view{cellOf(player.position()), angleFacingUp(player)};
    const int playerColumn = LevelGrid::getCollisionModelCol(player.x);
    const int playerRow = LevelGrid::getCollisionModelRow(player.y);

    Outfits::drawOutfit(COutfits::RADAR_PLATE, 9, 6);
    Drawing::saveClip(g);
    Drawing::clipRect(g, WINDOW_LEFT, WINDOW_TOP, WINDOW_SIZE, WINDOW_SIZE);
    {
        const ScopedTranslation origin(WINDOW_LEFT + WINDOW_REACH, WINDOW_TOP + WINDOW_REACH);
        for (int row = playerRow - REACH_ROWS; row <= playerRow + REACH_ROWS; ++row) {
            for (int column = playerColumn - REACH_COLUMNS; column <= playerColumn + REACH_COLUMNS;
                 ++column) {
                const LevelSubdivisionCell* cell = collisionCellAt(column, row);
                if (!cell) continue;

                paintMapWalls(g, *cell, view);
                paintMapItemMarkers(g, *cell, view);
            }
        }

        Drawing::setColor(g, FINISH_LINE_COLOR);
        paintMapCheckpointLine(g, Level::s_numCheckpointVertices / 2 - 1, view);
        paintMapCarMarkers(g, view);
    }
    Drawing::restoreClip(g);
}

/// Quirk: a line with both ends outside the window is left out, even if it crosses the window.
void Radar::paintMapLine(const Reference<Graphics>& g, int fromCell, int toCell, const MapView& view) {
    const Vector from = view.pointOf(fromCell);
    const Vector to = view.pointOf(toCell);
    if (isInWindow(from) || isInWindow(to)) Drawing::drawLine(g, from.x, from.y, to.x, to.y);
}

void Radar::paintMapWalls(const Reference<Graphics>& g, const LevelSubdivisionCell& cell,
                          const MapView& view) {
    Drawing::setColor(g, WALL_COLOR);
    for (int vertex = 0; vertex + 1 < cell.numCollisionVertices; vertex += 2)
        paintMapLine(g, cell.collisionVertices[vertex], cell.collisionVertices[vertex + 1], view);
}

void Radar::paintMapItemMarkers(const Reference<Graphics>& g, const LevelSubdivisionCell& cell,
                                const MapView& view) {
    for (int entry = 0; entry < cell.numBarrels; ++entry) {
        const int barrel = Level::s_barrels[cell.barrelIndices[entry] & 0xFF];
        if (TrackItems::isBarrelStanding(barrel))
            paintItemMarker(g, view.pointOf(barrel), entry, BARREL_COLORS);
    }
    for (int entry = 0; entry < cell.numCrates; ++entry) {
        const int crate = Level::s_crates[cell.crateIndices[entry] & 0xFF];
        if (TrackItems::isCratePresent(crate)) paintItemMarker(g, view.pointOf(crate), entry, CRATE_COLORS);
    }
}

void Radar::paintMapCheckpointLine(const Reference<Graphics>& g, int checkpoint, const MapView& view) {
    if (checkpoint < 0) return;

    paintMapLine(g, Level::s_checkPoints[2 * checkpoint], Level::s_checkPoints[2 * checkpoint + 1], view);
}

void Radar::paintMapCarMarkers(const Reference<Graphics>& g, const MapView& view) {
    for (int carIndex = 1; carIndex < RaceState::s_numActiveCars; ++carIndex) {
        const Entity& body = RaceState::carAt(carIndex).body();
        const Vector point = view.pointOf(cellOf(body.position()));
        if (isInWindow(point)) Outfits::drawOutfit(g, COutfits::RADAR_CAR, point.x, point.y, body.kind - 1);
    }
    Outfits::drawOutfit(g, COutfits::RADAR_CAR, 0, 0, RaceState::playerCar().body().kind - 1);
}

}  // namespace defaultpkg
