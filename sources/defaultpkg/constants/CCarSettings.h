// The rows of the car table, which has a column for each kind of vehicle and for each upgrade.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

/// Values are thousandths unless a row says otherwise.
struct CCarSettings : ClassState<CCarSettings> {
    static constexpr int MAX_SPEED = 0;
    static constexpr int ACCELERATION = 1;
    static constexpr int DRIFT = 2;
    static constexpr int BRAKING = 3;
    static constexpr int STEER_SPEED = 4;        ///< 256ths of a turn per tick
    static constexpr int BRAKE_STEER_SPEED = 5;  ///< the same
    static constexpr int HIGH_SPEED_STEER_LOSS = 7;
    static constexpr int MASS = 8;
    static constexpr int BUMP_FACTOR = 9;
    static constexpr int WALL_BOUNCE = 10;
    static constexpr int GRIP = 11;        ///< + 0 to 4, by surface
    static constexpr int REGEN_TIME = 17;  ///< milliseconds
    static constexpr int WEAPON = 18;      ///< of `CWeapons`

    /// From this column on, each playable vehicle has a column for each of its upgrades.
    static constexpr int FIRST_UPGRADE = 7;
    static constexpr int UPGRADES_PER_VEHICLE = 2;
};

}  // namespace defaultpkg
