// What a projectile can hit, and what a blast does.
#include "defaultpkg/constants/CWeapons.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/CarDamage.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/EffectSpawner.h"
#include "defaultpkg/race/MathStuff.h"
#include "defaultpkg/race/TrackItems.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {

namespace {

// Half the side of the boxes that a projectile hits.
constexpr int CAR_HIT_REACH = 20.0_fx;
constexpr int ITEM_HIT_REACH = 31.25_fx;

/// The age from which a projectile can hit the car that launched it.
constexpr int ARMING_TICKS = 11;

/// A blast does all of its damage where it is stronger than this, and none elsewhere.
constexpr int HARMFUL_FORCE = FixedPoint::fraction(1, 3);
constexpr int BLAST_SPIN_SPREAD = 48;
constexpr int HEALED_BARS = 4;

/// Quirk: both ends of the move must be inside, so a fast shot can pass through a corner of the box.
bool staysInBox(Vector from, Vector to, Vector center, int reach) {
    return (from - center).isWithinBox(reach) && (to - center).isWithinBox(reach);
}

void showExplosion(Vector point, int damage, int weaponType) {
    if (weaponType == CWeapons::SONAR_BOMB) return;

    const int kind = damage > Car::FULL_HEALTH ? EffectPool::EFFECT_TYPE_LARGE_EXPLOSION
                                               : EffectPool::EFFECT_TYPE_SMALL_EXPLOSION;
    const int slot = EffectSpawner::spawnEffect(point, 0, kind);
    if (slot == -1) return;

    if (weaponType == CWeapons::HOMING_BOMB) EffectPool::effectAt(slot).param |= Effect::HOMING_BOMB_BLAST;
    if (weaponType == CWeapons::SPREAD_SHOT) EffectPool::effectAt(slot).param |= Effect::SPREAD_SHOT_BLAST;
}

void heal(Car& car, int amount, int weaponType) {
    if (weaponType == CWeapons::HOMING_BOMB) {
        if (car.healthBars < HEALED_BARS) car.healthBars = HEALED_BARS;
        car.health = Car::FULL_HEALTH;
    } else {
        car.increaseHealth(amount);
    }
    CarDamage::flashHealing(car);
}

}  // namespace

bool MathStuff::processProjectileToWallCollision(int previousX, int previousY, int object) {
    const Entity& shot = ObjectPool::objectAt(object);
    return processLineCollision(previousX, previousY, shot.x, shot.y);
}

bool MathStuff::processProjectileToCarCollision(int previousX, int previousY, int object) {
    const Entity& shot = ObjectPool::objectAt(object);

    for (const Reference<Car>& car : RaceState::activeCars()) {
        if (car->objectIndex == shot.owner && shot.age < ARMING_TICKS) continue;
        if (!staysInBox({previousX, previousY}, shot.position(), car->body().position(), CAR_HIT_REACH))
            continue;

        car->spawnTicks = 0;
        return true;
    }
    return false;
}

bool MathStuff::processProjectileToItemCollision(int previousX, int previousY, int object) {
    const Vector position = ObjectPool::objectAt(object).position();
    const LevelSubdivisionCell* cell = collisionCellAt(position);
    if (!cell) return false;

    const auto hits = [&](int item) {
        return staysInBox({previousX, previousY}, position, centerOfCell(item), ITEM_HIT_REACH);
    };
    for (const int crate : cell->crateIndices) {
        if (!TrackItems::isCratePresent(Level::s_crates[crate]) || !hits(Level::s_crates[crate])) continue;

        TrackItems::explodeCrate(crate);
        return true;
    }
    for (const int barrel : cell->barrelIndices) {
        if (!TrackItems::isBarrelStanding(Level::s_barrels[barrel]) || !hits(Level::s_barrels[barrel]))
            continue;

        TrackItems::explodeBarrel(barrel);
        return true;
    }
    return false;
}

void MathStuff::explode(int x, int y, int radius, int damage, int weaponType, int ownerCarIndex,
                        int sparedCarIndex) {
    showExplosion({x, y}, damage, weaponType);

    for (const Reference<Car>& car : RaceState::activeCars()) {
        Entity& body = car->body();
        if (car->carIndex == sparedCarIndex || car->health <= 0) continue;
        if (calculateExplosionForce(body.x, body.y, x, y, radius) <= HARMFUL_FORCE) continue;

        body.turn(FixedPoint::getPositiveRandom(BLAST_SPIN_SPREAD) - BLAST_SPIN_SPREAD / 2);
        if (damage > 0) CarDamage::damageCar(car->carIndex, damage, weaponType, ownerCarIndex, true);
        if (damage < 0) heal(*car, -damage, weaponType);
    }
}

}  // namespace defaultpkg
