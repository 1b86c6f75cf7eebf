// Which car a weapon is aimed at.
#pragma once

#include "defaultpkg/model/Car.h"

namespace defaultpkg {

class Targeting {
public:
    /// A car index, or -1. It also keeps `targetCar` and `lockTicks` of the car.
    static int getNearestEnemyCarWithinFiringArea(int carIndex);

    /// The aimed car, or else the computer car one place ahead; the leader goes for the runner-up.
    static void decideHomingMissileTarget(int carIndex, const Reference<Entity>& missile);

    /// Guides a plain shot at the aimed car, unless the shooter leads. `object` may be -1.
    static void setDefaultProjectileHomingTarget(int object, int carIndex);

    static bool canHitWithBubbleBlast(const Reference<Entity>& body, int x, int y);

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
