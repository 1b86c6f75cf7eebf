#include "tools/drive/Ghost.h"

#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/race/CarPhysics.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/PhysicsObjects.h"
#include "defaultpkg/world/Level.h"

namespace rida::drive {

using namespace defaultpkg;

Ghost::Ghost(const Car& car) : _car(car) {
    reset();
}

void Ghost::reset() {
    *_body = _car.body();
    _thrust = _car.thrust;
    _drift = _car.driftAmount;
    _nitroTicks = _car.nitroTicks;
}

void Ghost::step(int steering) {
    constexpr int NITRO_POWER = 15;

    const int speed = VectorMath::norm(_body->velocity());
    const int steerSpeed = CarPhysics::getActualSteerSpeed(_car.carIndex, false, speed);
    if (steering != 0) _body->turn(steering * CarPhysics::adjustSteerSpeedByMotionVector(_body, steerSpeed));

    const int power = _nitroTicks-- > 0 ? NITRO_POWER : 1;
    const int speedRatio = FixedPoint::divide(speed, _car.maxSpeed);
    const int wanted =
        FixedPoint::multiply(_car.acceleration, 1.0_fx - FixedPoint::multiply(speedRatio, speedRatio));
    _thrust = VectorMath::lerpF(_thrust, wanted * power, 0.125_fx);
    push(_body->headingAngle(), _thrust, _car.maxSpeed * power);

    _drift = VectorMath::lerpF(_drift, steering * _car.driftLimit, 0.09_fx);
    if (_drift != 0) push(_body->headingAngle() + FixedPoint::QUARTER_TURN, _drift, _car.maxSpeed);

    const Vector cell = cellOf(_body->position());
    _body->setPosition(_body->position() + _body->velocity().scaled(PhysicsObjects::VELOCITY_NORMALIZATION));
    _body->setVelocity(_body->velocity().scaled(_car.surfaceFriction[Level::getMaterial(cell.x, cell.y)]));
}

int Ghost::steeringTowards(Point point) const {
    constexpr int CLOSE_ENOUGH = 5;

    // The car slides on for a few ticks, so it aims from where that will take it.
    constexpr float SLIDE_TICKS = 3;

    const int bearing = VectorMath::headingOf((point - position() - motion() * SLIDE_TICKS).toVector());
    const int error = VectorMath::getRelativeAngleBetweenTwoAngles(bearing, _body->headingAngle());
    return error > CLOSE_ENOUGH ? 1 : error < -CLOSE_ENOUGH ? -1 : 0;
}

Point Ghost::motion() const {
    return Point::of(_body->velocity().scaled(PhysicsObjects::VELOCITY_NORMALIZATION));
}

void Ghost::push(int heading, int strength, int speedLimit) {
    _body->setVelocity(
        VectorMath::clampLength(_body->velocity() + Vector::polar(heading, strength), speedLimit));
}

}  // namespace rida::drive
