// The driving model's step: health, grip, steering, brakes, thrust and drift.
#pragma once

#include "defaultpkg/model/Car.h"

namespace defaultpkg {

class CarPhysics {
public:
    /// Clears the input of the player for the touch controls to fill; once the result stands, it brakes.
    static void handlePlayerCarInput();

    /// Sets the heading and velocity of every car. The physics objects then move them.
    static void updateCarPhysics();

    /// The 16.16 factor on thrust and top speed for this tick. It also starts a boost on the fire input.
    static int getNitroPowerAndUpdateNitro(int carIndex);
    static void burnNitro(const Reference<Car>& car);

    /// In units of `Entity::heading` per tick.
    static int getActualSteerSpeed(int carIndex, bool braking, int speed);

    /// Lowers a steering speed by up to half while the car slides.
    static int adjustSteerSpeedByMotionVector(const Reference<Entity>& body, int steerSpeed);

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
