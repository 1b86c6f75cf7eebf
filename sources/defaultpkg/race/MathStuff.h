// What happens when things in a race meet: walls, cars, checkpoints, items and blasts.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/model/Car.h"
#include "defaultpkg/model/VectorMath.h"

namespace defaultpkg {

/// An object is named by its slot, and `previous` is where it was before this tick's move.
class MathStuff final : public VectorMath, public ClassState<MathStuff> {
public:
    /// The measure of a blast's push. Blasts hurt and spin cars, but do not move them.
    static constexpr int EXPLOSION_BLAST_FORCE = 10.0_fx;

    /// The heading square to the wall that `processLineCollision` last hit. Walls are one-sided: it depends
    /// on the order of the wall's ends, not on where the hit came from.
    static inline int s_collisionNormalAngle = 0;

    /// The collision cells of the two ends of the segment last tested.
    static inline ArrayReference<int> s_collisionCells;

    /// Runs every test for an object that has moved. True if it has detonated and must be removed.
    static bool updateObjectCollision(int object, int previousX, int previousY);

    // WallCollisions.cpp

    static bool processLineCollision(int x1, int y1, int x2, int y2);
    static void processCarToWallCollision(int previousX, int previousY, int object);

    /// Puts the car back, slides it along the wall just hit, and pushes it off.
    static void reflectWallCollision(int object, int previousX, int previousY, int strength);
    static void resolveCollisionReflectionAngleAndUpdateMotionVector(int object, int side);

    // CarCollisions.cpp

    using VectorMath::circlesCollide;

    /// Quirk: on each axis, distance and closing speed together must be within the first radius alone.
    static bool circlesCollide(int objectA, int objectB, int radiusA, int radiusB);

    static void processCarToCarCollision(int previousX, int previousY, int object);
    static void calculateCollisionResponse(int objectA, int objectB, int massA, int massB, int restitutionA,
                                           int restitutionB);
    static void processCarToItemCollision(int object);

    // Checkpoints.cpp

    static void processCarToCheckpointCollision(int previousX, int previousY, int object);
    static void checkReverseDriving(const Reference<Car>& car, int previousX, int previousY, int x, int y);

    /// Moves a computer car that is stuck, behind the player and out of sight, on to its next checkpoint.
    static void resolvePossibleStuckAiCar(int carIndex);

    // ProjectileCollisions.cpp

    static bool processProjectileToWallCollision(int previousX, int previousY, int object);
    static bool processProjectileToCarCollision(int previousX, int previousY, int object);
    static bool processProjectileToItemCollision(int previousX, int previousY, int object);

    /// A negative damage heals. Either car index may be -1.
    static void explode(int x, int y, int radius, int damage, int weaponType, int ownerCarIndex,
                        int sparedCarIndex);

private:
    friend ClassState<MathStuff>;

    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
