#include "defaultpkg/race/MathStuff.h"

#include "defaultpkg/StaticData.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/EffectSpawner.h"
#include "defaultpkg/race/PhysicsObjects.h"

namespace defaultpkg {

namespace {

/// Every other tick, two steps behind where the shot was.
void leaveSmokeTrail(const Entity& shot, Vector previous) {
    if (!shot.isAnyOf(CObjectKinds::SINGLE_SHOT, CObjectKinds::HOMING_MISSILE) || shot.age % 2 != 0) return;

    const Vector step = shot.position() - previous;
    EffectSpawner::spawnEffect(previous - step - step, 0, CEffectKinds::SMOKE_TRAIL);
}

void collideCar(int object, Vector previous) {
    MathStuff::processCarToWallCollision(previous.x, previous.y, object);
    MathStuff::processCarToCarCollision(previous.x, previous.y, object);
    MathStuff::processCarToCheckpointCollision(previous.x, previous.y, object);
    MathStuff::processCarToItemCollision(object);
}

bool collideProjectile(int object, Vector previous) {
    const Entity& shot = ObjectPool::objectAt(object);
    if (shot.z > PhysicsObjects::MAX_CONTACT_HEIGHT) return false;

    leaveSmokeTrail(shot, previous);
    const bool hit = (shot.kind != CObjectKinds::MINE &&
                      MathStuff::processProjectileToWallCollision(previous.x, previous.y, object)) ||
                     MathStuff::processProjectileToCarCollision(previous.x, previous.y, object) ||
                     MathStuff::processProjectileToItemCollision(previous.x, previous.y, object);
    if (!hit) return false;

    const Vector contact = (previous + shot.position()) >> 1;
    PhysicsObjects::detonateWeapon(contact.x, contact.y, shot.z, shot.weaponType,
                                   RaceState::getCarId(shot.owner));
    return true;
}

}  // namespace

void MathStuff::initStatics() {
    initializeGameClass();

    s_collisionCells = makeArray<int>(2);
    s_collisionNormalAngle = 0;
    setResult({});
}

void MathStuff::releaseStatics() {
    s_collisionCells = nullptr;
}

bool MathStuff::updateObjectCollision(int object, int previousX, int previousY) {
    const Entity& moved = ObjectPool::objectAt(object);
    if (moved.isCarBody()) collideCar(object, {previousX, previousY});

    return moved.isProjectile() && collideProjectile(object, {previousX, previousY});
}

}  // namespace defaultpkg
