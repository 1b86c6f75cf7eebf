// Reloading, firing, and the use of items.
#pragma once

#include "defaultpkg/model/Car.h"

namespace defaultpkg {

class Weapons {
public:
    static void updateCarWeapons();

    /// `hasTarget`: an enemy is in the firing area.
    static void fireMissile(int carIndex, int weapon, bool hasTarget);

    /// Pushes the car away from a shot that leaves along `angle`.
    static void recoil(int carIndex, int angle, int force);

    static void launchSonarBomb(int carIndex);
    static void launchBubbleBlast(int carIndex);
    static void tagLimpetToCar(const Reference<Car>& holder, const Reference<Car>& victim);
    static void dropLimpet(const Reference<Car>& car);

    /// Takes one use off the held item. True if that was the last.
    static bool spendItem(Car& car);

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
