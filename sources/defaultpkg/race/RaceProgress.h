// The checkpoint lines of the track, and how far along them each car has come.
#pragma once

#include "defaultpkg/model/Car.h"

namespace defaultpkg {

class RaceProgress {
public:
    struct CheckpointLine {
        Vector first;
        Vector second;

        Vector midpoint() const { return (first + second) / 2; }
    };

    static int checkpointsPerLap();

    /// Any index will do: it is taken round the lap.
    static CheckpointLine checkpointLine(int index);

    /// Whole checkpoints, counting from a lap before the start.
    static int progressOf(const Car& car) { return car.lap * checkpointsPerLap() + car.nextCheckpoint; }

    /// Counts the next checkpoint of the car, and with the last one its lap, as done.
    static void passCheckpoint(Car& car);

    /// Refreshes `raceDistance` of every other car, and ranks them all.
    static void updateCarRelativeDistances();

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
