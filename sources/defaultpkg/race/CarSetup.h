// Tunes the cars from the database and puts them on the grid.
#pragma once

#include "defaultpkg/model/Car.h"

namespace defaultpkg {

class CarSetup {
public:
    /// Resets all four cars for a new race; only the first call creates them.
    static void initCars();
    static void spawnCar(int carIndex, int vehicleType);

    static void loadCarParameters(int carIndex, int vehicleType);
    static void setupCarUpgrades(int vehicleType, const Reference<Car>& car);

    /// The column of the car table.
    static int getDbFieldByCarType(int vehicleType);

    /// How many health bars the car has when it is whole.
    static int healthBarLimit(const Car& car);

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
