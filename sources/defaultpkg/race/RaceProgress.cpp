#include "defaultpkg/race/RaceProgress.h"

#include <algorithm>

#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {

namespace {

/// A point as 16.16 columns and rows, to the whole cell.
Vector inCells(Vector point) {
    const Vector cell = cellOf(point);
    return {cell.x << 16, cell.y << 16};
}

RaceProgress::CheckpointLine lineInCells(int index) {
    const RaceProgress::CheckpointLine line = RaceProgress::checkpointLine(index);
    return {inCells(line.first), inCells(line.second)};
}

/// How much of the way from its last checkpoint to the next the car has come, from 0 to 1.0.
int shareOfStretch(const Car& car) {
    const Vector position = inCells(car.body().position());
    const RaceProgress::CheckpointLine next = lineInCells(car.nextCheckpoint);
    const RaceProgress::CheckpointLine last = lineInCells(car.nextCheckpoint - 1);

    // Quirk: a car nearest to the first end is measured from there, against the stretch between midpoints.
    const int toSecond = VectorMath::normSqr(next.second - position);
    const int nearest = std::min({VectorMath::normSqr(next.first - position), toSecond,
                                  VectorMath::normSqr(next.midpoint() - position)});
    const Vector stretch =
        nearest == toSecond ? last.second - next.second : last.midpoint() - next.midpoint();

    const int remaining = FixedPoint::sqrtF(nearest);
    const int length = FixedPoint::sqrtF(VectorMath::normSqr(stretch));
    return remaining < length ? 1.0_fx - FixedPoint::divide(remaining, length) : 0;
}

void completeLap(Car& car) {
    if (car.lap > CLevelSettings::LAP_COUNT) return;

    if (car.lap < CLevelSettings::LAP_COUNT) {
        car.lapTimes[car.lap - 1] = car.lapTicks;
        car.lapTicks = 0;
    }
    if (++car.lap <= CLevelSettings::LAP_COUNT) return;

    car.finishTick = car.body().age;
    if (car.isPlayer()) GameLogic::triggerRaceComplete();
}

}  // namespace

int RaceProgress::checkpointsPerLap() {
    return Level::s_numCheckpointVertices / 2;
}

RaceProgress::CheckpointLine RaceProgress::checkpointLine(int index) {
    const int count = checkpointsPerLap();
    const int firstEnd = 2 * ((index % count + count) % count);
    return {centerOfCell(Level::s_checkPoints[firstEnd]), centerOfCell(Level::s_checkPoints[firstEnd + 1])};
}

void RaceProgress::passCheckpoint(Car& car) {
    if (++car.nextCheckpoint < checkpointsPerLap()) return;

    if (car.isPlayer()) AudioControl::playSoundEffect(CSounds::LAP);
    car.nextCheckpoint = 0;
    completeLap(car);
}

void RaceProgress::updateCarRelativeDistances() {
    for (const Reference<Car>& car : RaceState::activeCars()) {
        const bool isItsTurn = (car->body().age & 1) == (car->carIndex & 1);
        if (isItsTurn && !car->isEliminated())
            car->raceDistance = (progressOf(*car) << 16) + shareOfStretch(*car);
    }
    GameLogic::sortOutCarRacePositions();
}

}  // namespace defaultpkg
