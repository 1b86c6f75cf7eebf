// Cars running into one another, and into crates and barrels.
#include "defaultpkg/constants/CWeapons.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/CarDamage.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/EffectSpawner.h"
#include "defaultpkg/race/MathStuff.h"
#include "defaultpkg/race/TrackItems.h"
#include "defaultpkg/race/Weapons.h"
#include "defaultpkg/world/DynamicObjects.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {

namespace {

constexpr int BUMP_RADIUS = 20.0_fx;
constexpr int PICK_UP_RADIUS = 16.0_fx;
constexpr int CRATE_RADIUS = 37.5_fx;
constexpr int BARREL_RADIUS = 24.0_fx;

constexpr int BOOSTED_BUMP_TICKS = 6;
constexpr int LIMPET_GLOAT_FRAMES = 20;

int bumpMass(const Car& car) {
    return car.nitroTicks != 0 ? 2 * car.mass : car.mass;
}

void jolt(Car& car) {
    constexpr int SPREAD = 48;

    Entity& body = car.body();
    body.setHeadingAngle(body.headingAngle() + FixedPoint::getPositiveRandom(SPREAD) - SPREAD / 2);
    if (car.nitroTicks != 0) CarDamage::setCarImpact(car.carIndex, body.headingAngle(), BOOSTED_BUMP_TICKS);
}

/// A slow car is kicked up to four times as hard, and no car leaves faster than 1.75.
void applyImpulse(Entity& body, Vector impulse) {
    constexpr int SLOW = 30.0_fx;  // as `normSqr` gives it

    const int speedSqr = VectorMath::normSqr(body.velocity());
    if (speedSqr < SLOW) impulse = impulse.scaled(4 * (1.0_fx - FixedPoint::divide(speedSqr, SLOW)));

    body.setVelocity(VectorMath::clampLength(body.velocity() + impulse, 3.5_fx).scaled(0.5_fx));
}

bool isClosingIn(const Entity& mover, Vector previous, const Entity& other) {
    return VectorMath::normSqr(mover.position() - other.position()) <
           VectorMath::normSqr(previous - other.position());
}

void bump(Car& mover, Car& other) {
    MathStuff::calculateCollisionResponse(other.objectIndex, mover.objectIndex, bumpMass(other),
                                          bumpMass(mover), other.bumpFactor, mover.bumpFactor);
    jolt(other);
    jolt(mover);
}

void passOnLimpet(Car& holder, Car& victim) {
    if (holder.itemCooldownTicks != 0 || holder.heldItem != CWeapons::LIMPET || victim.health <= 0) return;

    Weapons::tagLimpetToCar(&holder, &victim);
    RaceSignals::setTeamIconEmotion(holder.carIndex, RaceSignals::TEAMICON_EMOTION_BASTARD,
                                    LIMPET_GLOAT_FRAMES);
}

bool touches(const Entity& body, int item, int itemRadius) {
    const Vector center = centerOfCell(item);
    return VectorMath::circlesCollide(center.x, center.y, body.x, body.y, itemRadius, PICK_UP_RADIUS);
}

}  // namespace

bool MathStuff::circlesCollide(int objectA, int objectB, int radiusA, int radiusB) {
    const Entity& a = ObjectPool::objectAt(objectA);
    const Entity& b = ObjectPool::objectAt(objectB);
    const Vector offset = b.position() - a.position();
    const Vector closing = b.velocity() - a.velocity();

    if (FixedPoint::abs(offset.x) + FixedPoint::abs(closing.x) > radiusA) return false;
    if (FixedPoint::abs(offset.y) + FixedPoint::abs(closing.y) > radiusA) return false;
    return isWithinRadii(offset, radiusA, radiusB);
}

void MathStuff::processCarToCarCollision(int previousX, int previousY, int object) {
    Car& mover = RaceState::carAt(RaceState::getCarId(object));

    for (const Reference<Car>& other : RaceState::activeCars()) {
        if (other.get() == &mover || !circlesCollide(other->objectIndex, object, BUMP_RADIUS, BUMP_RADIUS))
            continue;

        // Putting back a car that is already drawing away could lock the two together.
        if (!isClosingIn(mover.body(), {previousX, previousY}, other->body())) continue;

        bump(mover, *other);
        mover.body().setPosition({previousX, previousY});
        passOnLimpet(mover, *other);
        return;
    }
}

void MathStuff::calculateCollisionResponse(int objectA, int objectB, int massA, int massB, int restitutionA,
                                           int restitutionB) {
    Entity& a = ObjectPool::objectAt(objectA);
    Entity& b = ObjectPool::objectAt(objectB);
    const Vector normal = Vector::polar(headingOf(a.position() - b.position()), 1.0_fx);

    const int rebound = -(1.0_fx + FixedPoint::sqrtF(FixedPoint::multiply(restitutionA, restitutionB)));
    const int inverseMasses = FixedPoint::divide(1.0_fx, massA) + FixedPoint::divide(1.0_fx, massB);
    const int impulse =
        FixedPoint::divide(FixedPoint::multiply(rebound, (a.velocity() - b.velocity()).dot(normal)),
                           FixedPoint::multiply(normal.dot(normal), inverseMasses));

    applyImpulse(a, normal.scaled(FixedPoint::divide(impulse, massA)));
    applyImpulse(b, normal.scaled(FixedPoint::divide(-impulse, massB)));
}

void MathStuff::processCarToItemCollision(int object) {
    const Car& car = RaceState::carAt(RaceState::getCarId(object));
    const Entity& body = car.body();
    const LevelSubdivisionCell* cell = collisionCellAt(body.position());
    if (!cell) return;

    for (const int crate : cell->crateIndices) {
        const int item = Level::s_crates[crate];
        if (!TrackItems::isCratePresent(item) || !touches(body, item, CRATE_RADIUS)) continue;

        TrackItems::removeCrate(crate);
        EffectSpawner::spawnEffect(centerOfCell(item), 0, CEffectKinds::ITEM_PICKUP);
        TrackItems::pickCrate(car.carIndex);
    }

    // Computer cars do not steer round barrels, so out of sight they pass through them.
    if (!car.isPlayer() && !DynamicObjects::_dynamicObjectsVisibility[object]) return;

    for (const int barrel : cell->barrelIndices) {
        const int item = Level::s_barrels[barrel];
        if (TrackItems::isBarrelStanding(item) && touches(body, item, BARREL_RADIUS))
            TrackItems::explodeBarrel(barrel);
    }
}

}  // namespace defaultpkg
