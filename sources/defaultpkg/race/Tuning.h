// Reads the tuning of weapons and tracks from the database, in the units that the race works in.
#pragma once

#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/constants/CWeaponSettings.h"
#include "defaultpkg/constants/CWeapons.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {

/// The mass that a tuning of 1000 stands for. Recoil is given for a car of this mass.
constexpr int STANDARD_MASS = 25.0_fx;

constexpr int fromThousandths(int value) {
    return FixedPoint::fraction(value, 1000);
}

/// A cell of the current track's row.
inline int trackSetting(int column) {
    return Database::readDatabase(CTables::TRACKS, Career::track, column);
}

class WeaponTuning {
public:
    explicit WeaponTuning(int weapon)
        : _column(weapon >= 0 && weapon < CWeapons::COUNT ? COLUMNS[weapon] : 0) {}

    int damage() const { return read(CWeaponSettings::DAMAGE); }
    int blastRadius() const { return read(CWeaponSettings::BLAST_RADIUS) << 13; }
    int lifetimeMs() const { return read(CWeaponSettings::LIFETIME); }
    int reloadTicks() const { return read(CWeaponSettings::RELOAD_TIME) / Timing::tickInterval; }
    int recoil() const { return read(CWeaponSettings::RECOIL) << 16; }

private:
    /// By weapon. The single shot shares its column with the homing missile and the sonar bomb, and the
    /// timed shot with the homing salvo.
    static constexpr std::array<int, CWeapons::COUNT> COLUMNS = {0, 0, 10, 1, 2,  4,  0, 5,
                                                                 7, 9, 0,  1, 13, 14, 8, 6};

    int read(int row) const { return Database::readDatabase(CTables::WEAPONS, row, _column); }

    int _column;
};

}  // namespace defaultpkg
