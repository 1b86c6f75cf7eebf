#include "defaultpkg/race/TrackItems.h"

#include <algorithm>

#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CWeapons.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/PhysicsObjects.h"
#include "defaultpkg/race/Targeting.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {

namespace {

enum Slot { SPREAD, REPAIR, NITRO, MISSILE, TEAM_BOMB, LIMPET };

constexpr std::array ITEM_OF_SLOT = {CWeapons::SPREAD_SHOT,    CWeapons::REPAIR,      CWeapons::NITRO,
                                     CWeapons::HOMING_MISSILE, CWeapons::HOMING_BOMB, CWeapons::LIMPET};

/// What the rolls from 0 to 99 give, up to `below`. If the car's last crate held that, the roll gives
/// `ifMultiple` when it is a multiple of `divisor`, and `otherwise` when not.
struct Odds {
    int below;
    Slot first;
    int divisor;
    Slot ifMultiple;
    Slot otherwise;
};

constexpr Odds LEADER_ODDS[] = {
    {5, NITRO, 2, REPAIR, LIMPET},
    {50, LIMPET, 8, NITRO, REPAIR},
    {100, REPAIR, 8, NITRO, LIMPET},
};

constexpr Odds MIDFIELD_ODDS[] = {
    {20, NITRO, 2, SPREAD, LIMPET},   //
    {40, LIMPET, 2, SPREAD, REPAIR},  //
    {70, SPREAD, 4, MISSILE, NITRO},  //
    {80, MISSILE, 2, LIMPET, NITRO},  //
    {100, TEAM_BOMB, 1, SPREAD, SPREAD},
};

constexpr Odds TAIL_ODDS[] = {
    {40, NITRO, 2, SPREAD, MISSILE},
    {80, MISSILE, 4, NITRO, SPREAD},
    {100, SPREAD, 2, NITRO, MISSILE},
};

constexpr int PICK_UP_MESSAGE_FRAMES = 32;

std::span<const Odds> oddsFor(const Car& car) {
    const auto stillRacing =
        std::ranges::count_if(RaceState::s_cars, [](const auto& any) { return !any->isEliminated(); });

    if (car.racePosition == 1) return LEADER_ODDS;
    if (car.racePosition == stillRacing) return TAIL_ODDS;
    return MIDFIELD_ODDS;
}

void announcePickUp(int item) {
    if (RaceSignals::_raceFinishMessageTimer == 0) {
        RaceSignals::_weaponUpgradeDisplayTimer = PICK_UP_MESSAGE_FRAMES;
        RaceSignals::_weaponUpgradeDisplayText = Strings::getString(CStrings::PICK_UP + item);
    }
    AudioControl::playSoundEffect(CSounds::PICK_UP);
}

void detonateAt(int item, int weapon) {
    const Vector center = centerOfCell(item);
    PhysicsObjects::detonateWeapon(center.x, center.y, 0, weapon, -1);
}

void takeOffTrack(int& item, int state) {
    item = TrackItems::itemWithState(item, state);
    LevelGrid::setStatic3dObjectVisiblityState(TrackItems::itemCell(item), false);
}

}  // namespace

void TrackItems::resetBarrelsAndCrates() {
    for (int& crate : Level::s_crates) crate = itemWithState(crate, CRATE_ABSENT);
    for (int& barrel : Level::s_barrels) barrel = itemWithState(barrel, BARREL_STANDING);
}

void TrackItems::pickCrate(int carIndex) {
    const int item = RaceState::isTimeAttack() ? CWeapons::NITRO : ITEM_OF_SLOT[getItemFromCrate(carIndex)];

    Car& car = RaceState::carAt(carIndex);
    car.heldItem = item;
    car.heldItemCount = 1;
    car.crateItem = item;
    car.itemCooldownTicks = 0;
    if (car.isPlayer()) announcePickUp(item);
}

int TrackItems::getItemFromCrate(int carIndex) {
    const Car& car = RaceState::carAt(carIndex);
    const int roll = FixedPoint::getPositiveRandom(100);
    const Odds& odds =
        *std::ranges::find_if(oddsFor(car), [roll](const Odds& row) { return roll < row.below; });

    // The team bomb needs a team, and even then gives way to a repair one time in four.
    const bool givesWay = odds.first == TEAM_BOMB && (!RaceState::isTeamRace() || roll % 4 == 0);
    const Slot first = givesWay ? REPAIR : odds.first;
    if (ITEM_OF_SLOT[first] != car.crateItem) return first;

    return roll % odds.divisor == 0 ? odds.ifMultiple : odds.otherwise;
}

void TrackItems::removeCrate(int crate) {
    takeOffTrack(Level::s_crates[crate], CRATE_ABSENT);
}

void TrackItems::explodeCrate(int crate) {
    const bool isPlainBlast = FixedPoint::getPositiveRandom(5) < 3;
    detonateAt(Level::s_crates[crate], isPlainBlast ? CWeapons::SINGLE_SHOT : CWeapons::BOUNCING_BOMB);
    removeCrate(crate);
}

void TrackItems::explodeBarrel(int barrel) {
    detonateAt(Level::s_barrels[barrel], CWeapons::BARREL_BLAST);
    takeOffTrack(Level::s_barrels[barrel], BARREL_EXPLODING);
}

void TrackItems::checkBarrelsAndCratesDestroyedWithBubbleBlastWithinCell(
    const Reference<LevelSubdivisionCell>& cell, const Reference<Entity>& body) {
    const auto isInBlast = [&body](int item) {
        const Vector center = centerOfCell(item);
        return Targeting::canHitWithBubbleBlast(body, center.x, center.y);
    };

    for (const int barrel : cell->barrelIndices)
        if (isBarrelStanding(Level::s_barrels[barrel]) && isInBlast(Level::s_barrels[barrel]))
            explodeBarrel(barrel);

    for (const int crate : cell->crateIndices)
        if (isCratePresent(Level::s_crates[crate]) && isInBlast(Level::s_crates[crate])) explodeCrate(crate);
}

}  // namespace defaultpkg
