#include "defaultpkg/race/PhysicsObjects.h"

#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/MathStuff.h"
#include "defaultpkg/race/Tuning.h"
#include "defaultpkg/world/DynamicObjects.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {

namespace {

// The most that a missile, and a shot that is merely guided, turn in a tick.
constexpr int HOMING_TURN = 16;
constexpr int GUIDED_TURN = 3;

constexpr int FALL_SPEED = 2.0_fx;

/// The height of a bounce, for each tick that it lasts.
constexpr int BOUNCE_HEIGHT_PER_TICK = 25.0_fx / 8;

bool isAtEdgeOfMap(const Entity& object) {
    const auto [column, row] = cellOf(object.position());
    return column <= 0 || column >= Level::s_colCount - 1 || row <= 0 || row >= Level::s_rowCount - 1;
}

void move(int slot) {
    Entity& object = ObjectPool::objectAt(slot);
    ++object.age;
    object.setPosition(object.position() + object.velocity().scaled(PhysicsObjects::VELOCITY_NORMALIZATION));
    object.setVelocity(object.velocity().scaled(object.damping));
    PhysicsObjects::homeOnTarget(slot, object.hasHomingAbility() ? HOMING_TURN : GUIDED_TURN);

    if (object.hasBounceAbility())
        PhysicsObjects::bouncePhysics(slot);
    else if (object.z > 0)
        object.z = FixedPoint::max(object.z - FALL_SPEED, 0);
}

bool hasTimedOut(const Entity& object) {
    return object.detonatesAfterTimeOut() &&
           object.age * Timing::tickInterval > WeaponTuning(object.weaponType).lifetimeMs();
}

/// False when this was the object's last tick.
bool step(int slot) {
    const Entity& object = ObjectPool::objectAt(slot);
    if (isAtEdgeOfMap(object)) return RaceState::getCarId(slot) != -1;

    const Vector previous = object.position();
    move(slot);
    if (MathStuff::updateObjectCollision(slot, previous.x, previous.y)) return false;
    if (!hasTimedOut(object)) return true;

    PhysicsObjects::detonateWeapon(object.x, object.y, object.z, object.weaponType,
                                   RaceState::getCarId(object.owner));
    return false;
}

}  // namespace

int PhysicsObjects::createPhysicsObject(int x, int y, int angle, int speed, int kind) {
    const int slot = ObjectPool::objectSlots().append();
    if (slot == -1) return -1;

    Entity& object = ObjectPool::objectAt(slot);
    object.setPosition({x, y});
    object.setHeadingAngle(angle);
    object.setVelocity(Vector::polar(angle, speed));
    object.kind = static_cast<std::int8_t>(kind);

    DynamicObjects::addDynamicObjectToScene(slot);
    return slot;
}

void PhysicsObjects::removePhysicsObject(int slot) {
    ObjectPool::objectSlots().remove(slot);
    DynamicObjects::removeDynamicObjectFromScene(slot);
}

void PhysicsObjects::updatePhysicsObjects() {
    for (int slot = ObjectPool::s_firstObjectIndex; slot != -1;) {
        const bool survives = step(slot);

        // Read only now, since a detonation can append torpedoes.
        const int next = ObjectPool::objectAt(slot).next;
        if (!survives) removePhysicsObject(slot);
        slot = next;
    }
}

void PhysicsObjects::bouncePhysics(int slot) {
    Entity& bomb = ObjectPool::objectAt(slot);
    const int wholeTicks = bomb.bouncePeriod >> 16;
    const int phase =
        bomb.bouncePeriod > 0
            ? VectorMath::saturateF(FixedPoint::divide(bomb.bounceTick << 16, bomb.bouncePeriod))
            : 0;

    bomb.z = FixedPoint::sin(FixedPoint::multiply(phase, FixedPoint::HALF_TURN),
                             wholeTicks * BOUNCE_HEIGHT_PER_TICK);
    if (++bomb.bounceTick <= wholeTicks) return;

    bomb.bounceTick = 0;
    bomb.bouncePeriod = FixedPoint::multiply(bomb.bouncePeriod, GRENADE_BOUNCE_REBOUND_FREQUENCY_DAMP);
    bomb.setVelocity(bomb.velocity().scaled(GRENADE_BOUNCE_REBOUND_VELOCITY_DAMP));
}

void PhysicsObjects::homeOnTarget(int slot, int maxTurn) {
    Entity& object = ObjectPool::objectAt(slot);
    if (object.target == -1) return;

    const int away =
        VectorMath::headingOf(object.position() - ObjectPool::objectAt(object.target).position());
    const int relative = VectorMath::getRelativeAngleBetweenTwoAngles(object.headingAngle(), away);
    const int turn = FixedPoint::min(VectorMath::getAbsRelativeAngle(relative), maxTurn);
    const int heading = object.headingAngle() + (relative > 0 ? turn : -turn);

    object.setVelocity(Vector::polar(heading, VectorMath::norm(object.velocity())));
    object.setHeadingAngle(heading);
}

void PhysicsObjects::detonateWeapon(int x, int y, int z, int weaponType, int ownerCarIndex) {
    const WeaponTuning weapon(weaponType);
    const bool isAirborne = z > MAX_CONTACT_HEIGHT;
    const int radius = isAirborne ? weapon.blastRadius() >> 1 : weapon.blastRadius();
    const int damage = isAirborne ? weapon.damage() >> 2 : weapon.damage();

    MathStuff::explode(x, y, radius, damage, weaponType, ownerCarIndex, -1);
    if (weaponType == CWeapons::BOUNCING_BOMB) launchMiniTorpedoes(x, y, z, ownerCarIndex);
}

void PhysicsObjects::launchMiniTorpedoes(int x, int y, int z, int ownerCarIndex) {
    constexpr int TORPEDO_COUNT = 5;
    constexpr int TORPEDO_SPEED = 6.0_fx;

    const int firstAngle = FixedPoint::getPositiveRandom(FixedPoint::HALF_TURN);
    for (int number = 0; number < TORPEDO_COUNT; ++number) {
        const int angle = firstAngle + number * (FixedPoint::FULL_TURN / TORPEDO_COUNT);
        const int slot = createPhysicsObject(x, y, angle, TORPEDO_SPEED, CObjectKinds::MINI_TORPEDO);
        if (slot == -1) continue;

        Entity& torpedo = ObjectPool::objectAt(slot);
        torpedo.z = z;
        torpedo.weaponType = CWeapons::MINI_TORPEDO;
        if (ownerCarIndex != -1)
            torpedo.owner = static_cast<std::int8_t>(RaceState::carAt(ownerCarIndex).objectIndex);
    }
}

}  // namespace defaultpkg
