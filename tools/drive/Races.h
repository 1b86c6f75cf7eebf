// Short cuts into and through a race.
#pragma once

#include <iosfwd>

#include "tools/drive/Driver.h"

namespace rida::drive {

/// Eight minutes of racing.
inline constexpr int MAX_RACE_TICKS = 8000;

/// From wherever the game is, through the real loading view to the race's intro. The track need not be
/// unlocked, nor the vehicle (0 to 3) owned; a team mate gets the next vehicle.
bool loadRace(Driver& driver, int track, int vehicle = 0);

/// Ticks until the medal has been decided and paid.
bool finishRace(Driver& driver, int maxTicks = MAX_RACE_TICKS);

/// From the race's intro, the autopilot drives until the medal has been decided and paid, many times
/// faster than `finishRace`: the race's own steps are not painted.
bool finishRaceUnpainted(Driver& driver, int maxSteps = MAX_RACE_TICKS);

/// For measuring: has every car fire one weapon after another, twice a second, and mends the damage so that
/// the race goes on. It is called once a step.
void keepRaceBusy();

/// The racing cars as a JSON array; positions are in track units.
void describeCars(std::ostream& json);

}  // namespace rida::drive
