// Brings crates and barrels back, and lets barrels set one another off.
#include <algorithm>

#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/EffectSpawner.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/TrackItems.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {

namespace {

// Milliseconds between attempts.
constexpr int CRATE_PERIOD = 3000;
constexpr int BARREL_PERIOD = 1000;

constexpr int CLEARANCE_CELLS = 2;

void igniteNeighbours(int barrel) {
    const auto [ownColumn, ownRow] = cellOf(centerOfCell(barrel));
    const int lastColumn = std::min(ownColumn + 1, Level::s_colCount - 1);
    const int lastRow = std::min(ownRow + 1, Level::s_rowCount - 1);

    for (int row = std::max(ownRow - 1, 0); row <= lastRow; ++row) {
        for (int column = std::max(ownColumn - 1, 0); column <= lastColumn; ++column) {
            if (column == ownColumn && row == ownRow) continue;

            const int neighbour = LevelGrid::getBarrelInCell(column, row, true);
            if (neighbour != -1) TrackItems::explodeBarrel(neighbour);
        }
    }
}

void burnDown(int& barrel) {
    const int state = TrackItems::itemState(barrel);
    if (state != TrackItems::BARREL_EXPLODING && state != TrackItems::BARREL_BURNING) return;

    if (state == TrackItems::BARREL_BURNING) igniteNeighbours(barrel);
    barrel = TrackItems::itemWithState(barrel, state + 1);
}

}  // namespace

void GameLogic::updateTrackItems() {
    s_crateSpawnTimer = updateItemSpawner(Level::s_numCrates, Level::s_crates, ANY_ABSENT_STATE,
                                          TrackItems::CRATE_PRESENT, s_crateSpawnTimer, CRATE_PERIOD);
    s_barrelSpawnTimer = updateItemSpawner(Level::s_numBarrels, Level::s_barrels, TrackItems::BARREL_GONE,
                                           TrackItems::BARREL_STANDING, s_barrelSpawnTimer, BARREL_PERIOD);

    for (int barrel = s_barrelExplosionCounter; barrel < Level::s_numBarrels; barrel += 2)
        burnDown(Level::s_barrels[barrel]);
    s_barrelExplosionCounter ^= 1;
}

int GameLogic::updateItemSpawner(int count, const ArrayReference<int>& items, int requiredState, int newState,
                                 int timer, int period) {
    if (count == 0) return 0;

    timer += EffectPool::s_timeDelta;
    if (timer <= period) return timer;

    int& item = items[FixedPoint::getPositiveRandom(count)];
    const int state = TrackItems::itemState(item);
    const bool isEligible = requiredState == ANY_ABSENT_STATE ? state <= 0 : state == requiredState;
    if (!isEligible) return period / 2;

    const Vector center = centerOfCell(item);
    const auto [column, row] = cellOf(center);
    if (isCellOccupiedByCar(column, row, CLEARANCE_CELLS)) return 0;

    item = TrackItems::itemWithState(item, newState);
    EffectSpawner::spawnEffect(center, 0, CEffectKinds::SPARKLE);
    LevelGrid::setStatic3dObjectVisiblityState(TrackItems::itemCell(item), true);
    return 0;
}

bool GameLogic::isCellOccupiedByCar(int column, int row, int rangeInCells) {
    return std::ranges::any_of(RaceState::activeCars(), [&](const Reference<Car>& car) {
        return (car->body().position() - centerOfCell(column, row))
            .isWithinBox(rangeInCells * LevelGrid::CELL_SIZE);
    });
}

}  // namespace defaultpkg
