// Damage, impacts, knock-outs and elimination.
#pragma once

#include "defaultpkg/model/Car.h"

namespace defaultpkg {

class CarDamage {
public:
    /// Ticks for which a hit or a repair shows on the health marker.
    static constexpr int HEALTH_FLASH_TICKS = 16;

    /// The weapon and the car that caused the damage make no difference to it.
    static void damageCar(int carIndex, int amount, int cause, int source, bool apply);

    /// A car without health is out for a moment, then comes back in place with one bar fewer.
    static void updateCarDeathAndRespawn(int carIndex, int objectIndex);

    static void flashHealing(Car& car);

    /// Makes the car reel towards `angle` for `duration` ticks.
    static void setCarImpact(int carIndex, int angle, int duration);
    static void changeCarImpactOrientation(int carIndex, int orientation);

    /// With no ticks left, the orientation is forgotten too.
    static void changeCarImpactTimer(int carIndex, int ticks);

    /// The shake of a wheeled car on rough ground: 0 to 3 pixels.
    static int getCarDisplace_y(int carIndex);

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
