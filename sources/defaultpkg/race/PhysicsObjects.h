// Creates, moves and detonates the physics objects.
#pragma once

#include "defaultpkg/model/Entity.h"

namespace defaultpkg {

class PhysicsObjects {
public:
    /// From a stored velocity to the distance moved in a tick: 8/3.
    static constexpr int VELOCITY_NORMALIZATION = 0x2AAAA;

    /// What is left after each bounce of its length, and of the speed.
    static constexpr int GRENADE_BOUNCE_REBOUND_FREQUENCY_DAMP = 0.7_fx;
    static constexpr int GRENADE_BOUNCE_REBOUND_VELOCITY_DAMP = 0.97_fx;

    /// A projectile hits a car within 20 units of it, on each axis.
    static constexpr int CAR_PROJECTILE_COLLISION_RADIUS_SQR = 400.0_fx;

    /// Above this height a projectile flies over everything, and its blast is weaker.
    static constexpr int MAX_CONTACT_HEIGHT = 16.0_fx;

    /// The slot, or -1 when the pool is full.
    static int createPhysicsObject(int x, int y, int angle, int speed, int kind);
    static void removePhysicsObject(int slot);

    /// One tick of every object, oldest first. What is created on the way moves in the same tick.
    static void updatePhysicsObjects();

    static void bouncePhysics(int slot);
    static void homeOnTarget(int slot, int maxTurn);

    /// `ownerCarIndex` may be -1.
    static void detonateWeapon(int x, int y, int z, int weaponType, int ownerCarIndex);
    static void launchMiniTorpedoes(int x, int y, int z, int ownerCarIndex);

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
