// Crossing checkpoints, driving the wrong way, and the rescue of stuck computer cars.
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/ComputerDrivers.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/MathStuff.h"
#include "defaultpkg/race/RaceProgress.h"
#include "defaultpkg/world/TrackVisibility.h"

namespace defaultpkg {

namespace {

/// How many checkpoints behind the next one a line must be, so that crossing it can only be reversing.
constexpr int REVERSING_DEPTH = 3;
constexpr int WRONG_WAY_DEPTH = 5;

/// Ticks without reaching a node.
constexpr int STUCK_TICKS = 60;
constexpr int RESCUE_CLEARANCE_CELLS = 2;

/// In either direction.
bool crosses(Vector from, Vector to, int checkpoint) {
    const auto [first, second] = RaceProgress::checkpointLine(checkpoint);
    return FixedPoint::isIntersectingLinesI(from.x, from.y, to.x, to.y, first.x, first.y, second.x, second.y);
}

void movePlayerCheckpoint(Car& car, int step) {
    const int count = RaceProgress::checkpointsPerLap();
    car.playerCheckpoint = static_cast<std::int8_t>((car.playerCheckpoint + step + count) % count);
}

bool isInSight(Vector point) {
    const Vector cell = cellOf(point);
    return TrackVisibility::isVisible(cell.x, cell.y);
}

/// Puts the car on its next checkpoint, facing the one after.
void rescue(Car& car, Vector spot) {
    RaceProgress::passCheckpoint(car);

    Entity& body = car.body();
    body.setPosition(spot);
    body.setVelocity({});
    body.setHeadingAngle(
        VectorMath::headingOf(RaceProgress::checkpointLine(car.nextCheckpoint).midpoint() - spot));

    Car::DriverState& driver = car.driver;
    driver.headFor(driver.route(), ComputerDrivers::findNearestNode(spot, driver.route()));
    driver.stuckCounter = 0;
    driver.steeringHoldOff = 0;
}

}  // namespace

void MathStuff::processCarToCheckpointCollision(int previousX, int previousY, int object) {
    Car& car = RaceState::carAt(RaceState::getCarId(object));
    const Vector from{previousX, previousY};
    const Vector to = car.body().position();

    if (car.isPlayer() && crosses(from, to, car.playerCheckpoint)) movePlayerCheckpoint(car, 1);

    if (crosses(from, to, car.nextCheckpoint)) {
        if (car.wrongWay < 0) ++car.wrongWay;
        RaceProgress::passCheckpoint(car);
    } else if (car.isPlayer()) {
        checkReverseDriving(&car, from.x, from.y, to.x, to.y);
    }
}

void MathStuff::checkReverseDriving(const Reference<Car>& car, int previousX, int previousY, int x, int y) {
    const Vector from{previousX, previousY};
    const Vector to{x, y};

    if (car->isPlayer() && crosses(from, to, car->playerCheckpoint - REVERSING_DEPTH))
        movePlayerCheckpoint(*car, -1);
    if (!crosses(from, to, car->nextCheckpoint - WRONG_WAY_DEPTH)) return;

    if (car->nextCheckpoint > 1) --car->nextCheckpoint;
    if (car->wrongWay >= 0) car->wrongWay = -1;
}

void MathStuff::resolvePossibleStuckAiCar(int carIndex) {
    Car& car = RaceState::carAt(carIndex);
    const bool leadsPlayer = RaceProgress::progressOf(car) > RaceProgress::progressOf(RaceState::playerCar());
    if (car.health == 0 || leadsPlayer) {
        car.driver.stuckCounter = 0;
        return;
    }
    if (car.driver.stuckCounter < STUCK_TICKS || isInSight(car.body().position())) return;

    const Vector spot = RaceProgress::checkpointLine(car.nextCheckpoint).midpoint();
    const Vector cell = cellOf(spot);
    if (isInSight(spot) || GameLogic::isCellOccupiedByCar(cell.x, cell.y, RESCUE_CLEARANCE_CELLS))
        car.driver.stuckCounter /= 2;
    else
        rescue(car, spot);
}

}  // namespace defaultpkg
