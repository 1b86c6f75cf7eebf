#include "defaultpkg/race/Targeting.h"

#include "defaultpkg/constants/CWeapons.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/VectorMath.h"

namespace defaultpkg {

namespace {

// Ranges are whole units; arcs are to either side of the heading.
constexpr int FIRING_RANGE = 320;
constexpr int FIRING_ARC = 91;
constexpr int BUBBLE_RANGE = 96;
constexpr int BUBBLE_ARC = 48;

/// A car aims at where its target will be after this many times its velocity.
constexpr int AIM_LEAD = 12.0_fx;
constexpr int AIMING_EMOTION_FRAMES = 4;

int angleOffHeading(const Entity& body, int bearing) {
    return FixedPoint::abs(VectorMath::getRelativeAngleBetweenTwoAngles(bearing, body.headingAngle()));
}

/// Mines cover the rear, and the sonar bomb all round; everything else, and any item, the front.
bool isInFiringArc(const Car& car, Vector offset) {
    const int weapon = car.heldItemCount == 0 ? car.weaponId : CWeapons::NONE;
    if (weapon == CWeapons::SONAR_BOMB) return true;

    int bearing = VectorMath::headingOf(offset >> 16);
    if (weapon == CWeapons::MINE) bearing = (bearing + FixedPoint::HALF_TURN) & FixedPoint::ANGLE_MASK;
    return angleOffHeading(car.body(), bearing) <= FIRING_ARC;
}

const Car* findNearestEnemy(const Car& car) {
    const Car* nearest = nullptr;
    int nearestDistance = FIRING_RANGE * FIRING_RANGE;

    for (const Reference<Car>& other : RaceState::activeCars()) {
        if (other.get() == &car || other->teamMate == car.carIndex || other->health <= 0) continue;

        const Vector offset = other->body().position() - car.body().position();
        if (offset.wholeLengthSqr() >= nearestDistance || !isInFiringArc(car, offset)) continue;

        nearest = other.get();
        nearestDistance = offset.wholeLengthSqr();
    }
    return nearest;
}

}  // namespace

int Targeting::getNearestEnemyCarWithinFiringArea(int carIndex) {
    Car& car = RaceState::carAt(carIndex);
    const Car* enemy = car.health != 0 ? findNearestEnemy(car) : nullptr;
    if (!enemy) {
        car.targetCar = -1;
        car.lockTicks = 0;
        return -1;
    }

    const Vector aimPoint = enemy->body().position() + enemy->body().velocity().scaled(AIM_LEAD);
    car.aimAt(enemy->carIndex, VectorMath::headingOf(aimPoint - car.body().position()));
    if (RaceSignals::_teamEmotion[carIndex] == 0)
        RaceSignals::setTeamIconEmotion(carIndex, RaceSignals::TEAMICON_EMOTION_FIRE, AIMING_EMOTION_FRAMES);
    return enemy->carIndex;
}

void Targeting::decideHomingMissileTarget(int carIndex, const Reference<Entity>& missile) {
    const Car& car = RaceState::carAt(carIndex);
    if (car.isAiming()) {
        missile->target = static_cast<std::int16_t>(car.aimedCar());
        return;
    }

    const int wantedPosition = car.racePosition > 1 ? car.racePosition - 1 : 2;
    for (const Reference<Car>& other : RaceState::activeCars()) {
        if (other->isPlayer() || other->racePosition != wantedPosition) continue;

        missile->target = static_cast<std::int16_t>(other->objectIndex);
        return;
    }
}

void Targeting::setDefaultProjectileHomingTarget(int object, int carIndex) {
    const Car& car = RaceState::carAt(carIndex);
    if (object != -1 && car.isAiming() && car.racePosition > 1)
        decideHomingMissileTarget(carIndex, ObjectPool::s_objectsList[object]);
}

bool Targeting::canHitWithBubbleBlast(const Reference<Entity>& body, int x, int y) {
    const Vector offset = Vector{x, y} - body->position();
    return offset.wholeLengthSqr() <= BUBBLE_RANGE * BUBBLE_RANGE &&
           angleOffHeading(*body, VectorMath::headingOf(offset >> 16)) < BUBBLE_ARC;
}

}  // namespace defaultpkg
