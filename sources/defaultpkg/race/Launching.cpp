// What each weapon does when it is fired.
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/CarDamage.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/EffectSpawner.h"
#include "defaultpkg/race/MathStuff.h"
#include "defaultpkg/race/PhysicsObjects.h"
#include "defaultpkg/race/Targeting.h"
#include "defaultpkg/race/TrackItems.h"
#include "defaultpkg/race/Tuning.h"
#include "defaultpkg/race/Weapons.h"

namespace defaultpkg {

namespace {

constexpr int MUZZLE_DISTANCE = 37.5_fx;

/// Of 255: how much of the car's heading goes into the direction of an aimed shot.
constexpr int HEADING_WEIGHT = 32;

/// The angle between the shots of a fan.
constexpr int FAN_ANGLE = 16;

constexpr int FIRST_BOUNCE_TICKS = 7.0_fx;
constexpr int MINE_DAMPING = 0.9_fx;
constexpr int SONAR_RADIUS = 192.0_fx;
constexpr int FIRING_EMOTION_FRAMES = 10;

enum class Guidance {
    None,
    Aimed,     ///< at the aimed car, unless the shooter leads
    Homing,    ///< finds a target if it can
    TeamMate,  ///< homing, but the player's seeks the team mate
};

enum class Flash { Never, Always, OnLaunch };

struct Launcher {
    int weapon;
    int shotsToEachSide;
    int speed;  ///< on top of the car's
    Guidance guidance;
    Flash flash;
};

constexpr std::array<Launcher, 8> LAUNCHERS = {{
    {CWeapons::SINGLE_SHOT, 0, 6.0_fx, Guidance::Aimed, Flash::Always},
    {CWeapons::SPREAD_SHOT, 1, 6.0_fx, Guidance::None, Flash::Always},
    {CWeapons::TIMED_SHOT, 0, 6.0_fx, Guidance::Aimed, Flash::Always},
    {CWeapons::BOUNCING_BOMB, 0, 5.0_fx, Guidance::Aimed, Flash::Always},
    {CWeapons::MINE, 0, 0, Guidance::None, Flash::Never},
    {CWeapons::HOMING_MISSILE, 0, 6.0_fx, Guidance::Homing, Flash::Always},
    {CWeapons::HOMING_SALVO, 1, 6.0_fx, Guidance::Homing, Flash::Always},
    {CWeapons::HOMING_BOMB, 0, 6.0_fx, Guidance::TeamMate, Flash::OnLaunch},
}};

bool hasTeamMateToSeek(const Car& car) {
    return car.isPlayer() && RaceState::isTeamRace() && !RaceState::carAt(car.teamMate).isEliminated();
}

void guide(int slot, const Car& car, Guidance guidance) {
    const Reference<Entity>& shot = ObjectPool::s_objectsList[slot];

    if (guidance == Guidance::Aimed)
        Targeting::setDefaultProjectileHomingTarget(slot, car.carIndex);
    else if (guidance == Guidance::TeamMate && hasTeamMateToSeek(car))
        shot->target = static_cast<std::int16_t>(RaceState::carAt(car.teamMate).objectIndex);
    else if (guidance != Guidance::None)
        Targeting::decideHomingMissileTarget(car.carIndex, shot);
}

/// False when the pool is full.
bool launchOne(const Launcher& launcher, const Car& car, Vector from, int angle) {
    const bool isMine = launcher.weapon == CWeapons::MINE;
    const int speed = isMine ? car.speed >> 1 : car.speed + launcher.speed;
    const int kind = launcher.weapon + CObjectKinds::LAST_VEHICLE;
    const int slot = PhysicsObjects::createPhysicsObject(from.x, from.y, angle, speed, kind);
    if (slot == -1) return false;

    Entity& shot = ObjectPool::objectAt(slot);
    shot.owner = static_cast<std::int8_t>(car.objectIndex);
    shot.weaponType = launcher.weapon;
    if (isMine) shot.damping = MINE_DAMPING;
    if (shot.hasBounceAbility()) shot.bouncePeriod = FIRST_BOUNCE_TICKS;
    guide(slot, car, launcher.guidance);
    return true;
}

/// Whether the last of the shots was launched.
bool launch(const Launcher& launcher, const Car& car, int angle) {
    const Entity& body = car.body();
    const Vector muzzle = Vector{MUZZLE_DISTANCE, 0}.rotated(body.headingAngle());
    const Vector from =
        launcher.weapon == CWeapons::MINE ? body.position() - muzzle : body.position() + muzzle;

    bool launched = false;
    for (int shot = -launcher.shotsToEachSide; shot <= launcher.shotsToEachSide; ++shot)
        launched = launchOne(launcher, car, from, angle + shot * FAN_ANGLE);

    if (launcher.flash == Flash::Always || (launcher.flash == Flash::OnLaunch && launched))
        EffectSpawner::spawnEffect(from, angle, CEffectKinds::MUZZLE_FLAME);
    return launched;
}

/// False if nothing came of it.
bool discharge(const Car& car, int weapon, int angle) {
    if (weapon == CWeapons::BUBBLE_BLAST) {
        Weapons::launchBubbleBlast(car.carIndex);
        return true;
    }
    if (weapon == CWeapons::SONAR_BOMB) {
        Weapons::launchSonarBomb(car.carIndex);
        return true;
    }

    for (const Launcher& launcher : LAUNCHERS)
        if (launcher.weapon == weapon) return launch(launcher, car, angle);
    return false;
}

/// A car carries one effect at a time.
void attachEffect(Car& car, int angle, int kind) {
    if (car.attachedEffect == -1)
        car.attachedEffect = EffectSpawner::spawnEffect(car.body().position(), angle, kind);
}

/// Hurts at most one car, and tells whether it did.
bool bubbleBlastCar(const Car& shooter) {
    for (int victim = RaceState::s_numActiveCars - 1; victim >= 0; --victim) {
        const Entity& body = RaceState::carAt(victim).body();
        if (victim == shooter.carIndex || !Targeting::canHitWithBubbleBlast(&shooter.body(), body.x, body.y))
            continue;

        const int damage = WeaponTuning(CWeapons::BUBBLE_BLAST).damage();
        CarDamage::damageCar(victim, damage, CWeapons::BUBBLE_BLAST, shooter.carIndex, true);
        return true;
    }
    return false;
}

void bubbleBlastItems(Entity& body) {
    const int ownColumn = LevelGrid::getCollisionModelCol(body.x);
    const int ownRow = LevelGrid::getCollisionModelRow(body.y);

    for (int row = ownRow - 1; row <= ownRow + 1; ++row) {
        for (int column = ownColumn - 1; column <= ownColumn + 1; ++column) {
            if (LevelSubdivisionCell* cell = collisionCellAt(column, row))
                TrackItems::checkBarrelsAndCratesDestroyedWithBubbleBlastWithinCell(cell, &body);
        }
    }
}

}  // namespace

void Weapons::fireMissile(int carIndex, int weapon, bool hasTarget) {
    if (weapon == CWeapons::NONE) return;
    AudioControl::playSoundEffect(CSounds::FIRE +
                                  FixedPoint::limitBetween(weapon, 1, CWeapons::MINI_TORPEDO) - 1);

    const Car& car = RaceState::carAt(carIndex);
    const int heading = car.body().headingAngle();
    const int angle =
        hasTarget ? VectorMath::interpolateBetweenAngles(car.aimAngle(), heading, HEADING_WEIGHT) : heading;
    if (!discharge(car, weapon, angle)) return;

    RaceSignals::setTeamIconEmotion(carIndex, RaceSignals::TEAMICON_EMOTION_FIRE, FIRING_EMOTION_FRAMES);
    if (weapon != CWeapons::SONAR_BOMB)
        recoil(
            carIndex, angle,
            FixedPoint::multiply(FixedPoint::divide(STANDARD_MASS, car.mass), WeaponTuning(weapon).recoil()));
}

void Weapons::recoil(int carIndex, int angle, int force) {
    Entity& body = RaceState::carAt(carIndex).body();
    body.setVelocity(body.velocity() + Vector::polar(angle + FixedPoint::HALF_TURN, force));
}

void Weapons::launchSonarBomb(int carIndex) {
    if (RaceState::s_numActiveCars <= 1) return;

    Car& car = RaceState::carAt(carIndex);
    const int damage = WeaponTuning(CWeapons::SONAR_BOMB).damage();
    MathStuff::explode(car.body().x, car.body().y, SONAR_RADIUS, damage, CWeapons::SONAR_BOMB, carIndex,
                       carIndex);
    attachEffect(car, 0, CEffectKinds::SONAR_RING);
}

void Weapons::launchBubbleBlast(int carIndex) {
    Car& car = RaceState::carAt(carIndex);
    if (!bubbleBlastCar(car)) bubbleBlastItems(car.body());
    attachEffect(car, car.body().headingAngle(), CEffectKinds::BUBBLE_STREAM);
}

}  // namespace defaultpkg
