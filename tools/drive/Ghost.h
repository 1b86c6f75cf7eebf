// A copy of the player's car that the autopilot can drive ahead in its mind.
#pragma once

#include "defaultpkg/model/Car.h"
#include "tools/drive/Course.h"

namespace rida::drive {

/// It steers, speeds up and slides much as the real car does, but meets nothing and changes nothing.
class Ghost {
public:
    explicit Ghost(const defaultpkg::Car& car);

    /// Back to where the real car is.
    void reset();

    /// One tick. `steering` is 1 for left, -1 for right, or 0.
    void step(int steering);

    /// The steering that turns its course towards the point.
    int steeringTowards(Point point) const;

    Point position() const { return Point::of(_body->position()); }

    /// Units per tick.
    Point motion() const;

private:
    void push(int heading, int strength, int speedLimit);

    const defaultpkg::Car& _car;
    defaultpkg::Reference<defaultpkg::Entity> _body = defaultpkg::makeReference<defaultpkg::Entity>();
    int _thrust = 0;
    int _drift = 0;
    int _nitroTicks = 0;
};

}  // namespace rida::drive
