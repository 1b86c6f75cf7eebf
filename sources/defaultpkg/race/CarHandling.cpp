// The operations of a car that steer, drive and slow it.
#include "defaultpkg/model/Car.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/race/CarDamage.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {

namespace {

constexpr int HALF_CELL = LevelGrid::CELL_SIZE / 2;

/// The share of the way to their targets that thrust and a falling speed cap go each tick.
constexpr int SMOOTHING = 0.125_fx;

/// Below this speed the brakes let go at once.
constexpr int CRAWLING_SPEED = 0.875_fx;

/// How far steering turns the direction of a hit each tick, in units of `Entity::heading`.
constexpr int COUNTERSTEER = 6;

/// Along one axis: the cell's own grip at its centre, and a neighbour's at the edge that they share.
int blendGrip(int own, int before, int after, int withinCell) {
    if (withinCell < HALF_CELL)
        return VectorMath::lerpF(own, before,
                                 1.0_fx - VectorMath::saturateF(FixedPoint::divide(withinCell, HALF_CELL)));

    return VectorMath::lerpF(own, after,
                             VectorMath::saturateF(FixedPoint::divide(withinCell - HALF_CELL, HALF_CELL)));
}

void push(Entity& body, int heading, int strength, int speedLimit) {
    body.setVelocity(VectorMath::clampLength(body.velocity() + Vector::polar(heading, strength), speedLimit));
}

}  // namespace

int Car::getFriction() {
    const Vector position = body().position();
    const auto [column, row] = cellOf(position);
    const int material = Level::getMaterial(column, row);
    const int own = surfaceFriction[material];
    if (!isPlayer()) return own;

    const int left = Level::getMaterial(column - 1, row);
    const int right = Level::getMaterial(column + 1, row);
    const int up = Level::getMaterial(column, row - 1);
    const int down = Level::getMaterial(column, row + 1);
    if (left == material && right == material && up == material && down == material) return own;

    const int alongX = blendGrip(own, surfaceFriction[left], surfaceFriction[right],
                                 position.x - column * LevelGrid::CELL_SIZE);
    const int alongY =
        blendGrip(own, surfaceFriction[up], surfaceFriction[down], position.y - row * LevelGrid::CELL_SIZE);
    return FixedPoint::multiply(alongX + alongY, 0.5_fx);
}

void Car::steer(int delta) {
    body().turn(delta);
    if (impactTimer() == 0) return;

    const int orientation = nitroTicks != 0 ? 0 : impactOrientation();
    CarDamage::changeCarImpactOrientation(objectIndex,
                                          orientation + (delta >= 0 ? COUNTERSTEER : -COUNTERSTEER));
}

void Car::autoThrottle(int nitroPower, int throttleFactor, int speedMultiplier, bool /*steered*/,
                       bool computerCar) {
    // Quirk: this goes negative above the top speed, which is what ends a boost.
    const int speedRatio = FixedPoint::divide(speed, maxSpeed);
    int wanted = FixedPoint::multiply(acceleration, 1.0_fx - FixedPoint::multiply(speedRatio, speedRatio));
    if (impactTimer() == 0) wanted = FixedPoint::multiply(wanted, nitroPower);
    if (isEliminated()) wanted = 0;

    thrust = thrust == NOT_SET ? wanted : VectorMath::lerpF(thrust, wanted, SMOOTHING);
    thrust = FixedPoint::multiply(thrust, throttleFactor);

    const int topSpeed = computerCar ? FixedPoint::multiply(maxSpeed, speedMultiplier) : maxSpeed;
    const int cap = FixedPoint::multiply(topSpeed, nitroPower);
    speedCap = speedCap == NOT_SET || cap >= speedCap ? cap : VectorMath::lerpF(speedCap, cap, SMOOTHING);

    push(body(), body().headingAngle(), thrust, speedCap);
}

void Car::brake(int throttleFactor) {
    brakeFactor = FixedPoint::multiply(brakeFactor, throttleFactor);
    body().setVelocity(body().velocity().scaled(brakeFactor));

    brakeHold = static_cast<std::uint8_t>(speed >= CRAWLING_SPEED ? brakeHold - 1 : 0);
    thrust = FixedPoint::multiply(thrust, 0.875_fx);
}

void Car::drift() {
    if (objectIndex != RaceState::playerCar().objectIndex) return;

    const int side = driftAmount < 0 ? -FixedPoint::QUARTER_TURN : FixedPoint::QUARTER_TURN;
    push(body(), body().headingAngle() + side, FixedPoint::abs(driftAmount), maxSpeed);
}

}  // namespace defaultpkg
