#include "defaultpkg/race/Weapons.h"

#include "defaultpkg/constants/CCarInput.h"
#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/CarDamage.h"
#include "defaultpkg/race/CarSetup.h"
#include "defaultpkg/race/EffectSpawner.h"
#include "defaultpkg/race/Targeting.h"
#include "defaultpkg/race/Tuning.h"

namespace defaultpkg {

namespace {

constexpr int LIMPET_EMOTION_FRAMES = 32;

bool hasFastReload(const Car& car) {
    return car.isPlayer() && Career::ownsShopItem(CItem::FAST_RELOAD);
}

/// Keeps the car's own weapon silent for as long as `weapon` takes to reload.
void startReload(Car& car, int weapon) {
    const int ticks = WeaponTuning(weapon).reloadTicks();
    car.weaponReloadTicks = hasFastReload(car) ? ticks * 2 / 3 : ticks;
}

void dismissFirstShotHint(const Car& car) {
    if (car.isPlayer()) RaceSignals::_firstShootMessageTimer = 0;
}

void advanceReload(Car& car) {
    if (car.weaponReloadTicks > 0) {
        if (--car.weaponReloadTicks == 0 && car.isPlayer()) AudioControl::playSoundEffect(CSounds::RELOADED);
        if (car.heldItemCount == 0) car.weaponCharge = 0;
    }
    if (car.weaponReloadTicks == 0 || car.heldItemCount > 0) ++car.weaponCharge;
}

void repair(Car& car) {
    car.healthBars = static_cast<std::int8_t>(CarSetup::healthBarLimit(car));
    car.health = Car::FULL_HEALTH;
    car.spawnTicks = 0;
    CarDamage::flashHealing(car);
    if (Weapons::spendItem(car)) startReload(car, car.weaponId);
}

void fireItem(Car& car, bool hasTarget) {
    Weapons::fireMissile(car.carIndex, car.heldItem, hasTarget);
    car.itemCooldownTicks = WeaponTuning(car.heldItem).reloadTicks();

    // Quirk: the fast reload shortens the wait of the car's own weapon here, not that of the item.
    if (hasFastReload(car)) startReload(car, car.heldItem);
    if (Weapons::spendItem(car)) startReload(car, car.weaponId);
}

/// False if the item cannot be used just now.
bool useItem(Car& car, bool hasTarget) {
    if (car.heldItem == CWeapons::LIMPET) {
        // Computer cars only pass a limpet on by contact.
        if (!car.isPlayer()) return false;

        startReload(car, car.weaponId);
        Weapons::dropLimpet(&car);
    } else if (car.heldItem == CWeapons::REPAIR && !car.isEliminated()) {
        repair(car);
    } else {
        if (car.itemCooldownTicks != 0 || !(car.isPlayer() || hasTarget)) return false;

        fireItem(car, hasTarget);
    }
    return true;
}

/// While the car holds an item, the fire input uses that. The nitro is the driving model's to use.
void updateWeaponsOf(Car& car) {
    advanceReload(car);
    const bool hasTarget = Targeting::getNearestEnemyCarWithinFiringArea(car.carIndex) != -1;
    if (hasTarget) ++car.lockTicks;

    const bool wantsToFire = car.hasInput(CCarInput::FIRE);
    const bool canFireBase = car.weaponReloadTicks == 0 && (car.isPlayer() || hasTarget);
    if (car.heldItemCount == 0 && canFireBase && wantsToFire) {
        Weapons::fireMissile(car.carIndex, car.weaponId, hasTarget);
        startReload(car, car.weaponId);
        dismissFirstShotHint(car);
    } else if (car.heldItem != CWeapons::NONE && car.heldItem != CWeapons::NITRO) {
        if (car.itemCooldownTicks > 0) --car.itemCooldownTicks;
        if (wantsToFire && useItem(car, hasTarget)) dismissFirstShotHint(car);
    }
}

/// Returns the limpet's slot, or -1 where it is out of sight, and so lost.
int placeLimpet(Car& holder, const Car& at) {
    AudioControl::playSoundEffect(CSounds::LIMPET);
    if (!Weapons::spendItem(holder)) holder.itemCooldownTicks = WeaponTuning(CWeapons::LIMPET).reloadTicks();

    return EffectSpawner::spawnEffect(at.body().position(), 0, CEffectKinds::LIMPET);
}

}  // namespace

void Weapons::updateCarWeapons() {
    for (const Reference<Car>& car : RaceState::activeCars()) updateWeaponsOf(*car);
}

void Weapons::tagLimpetToCar(const Reference<Car>& holder, const Reference<Car>& victim) {
    victim->attachedEffect = placeLimpet(*holder, *victim);
    RaceSignals::setTeamIconEmotion(victim->carIndex, RaceSignals::TEAMICON_EMOTION_BASTARD,
                                    LIMPET_EMOTION_FRAMES);
}

void Weapons::dropLimpet(const Reference<Car>& car) {
    placeLimpet(*car, *car);
}

bool Weapons::spendItem(Car& car) {
    if (--car.heldItemCount > 0) return false;

    car.heldItem = CWeapons::NONE;
    return true;
}

}  // namespace defaultpkg
