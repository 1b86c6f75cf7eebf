// The rows of the weapon table, which has a column for each weapon or group of weapons.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CWeaponSettings : ClassState<CWeaponSettings> {
    static constexpr int DAMAGE = 0;        ///< a negative one heals
    static constexpr int BLAST_RADIUS = 1;  ///< eighths of a unit
    static constexpr int LIFETIME = 2;      ///< milliseconds
    static constexpr int RELOAD_TIME = 3;   ///< milliseconds
    static constexpr int RECOIL = 4;
};

}  // namespace defaultpkg
