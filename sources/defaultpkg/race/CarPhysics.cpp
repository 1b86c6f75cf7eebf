#include "defaultpkg/race/CarPhysics.h"

#include "defaultpkg/constants/CCarInput.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/race/CarDamage.h"
#include "defaultpkg/race/CarSetup.h"
#include "defaultpkg/race/ComputerDrivers.h"
#include "defaultpkg/race/EffectSpawner.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/Tuning.h"
#include "defaultpkg/race/Weapons.h"

namespace defaultpkg {

namespace {

/// Ticks without being hit or revived before a car regenerates.
constexpr int REGEN_DELAY = 85;
constexpr int REGEN_HEALTH = 5;
constexpr int WRONG_WAY_DAMAGE = 2;

constexpr int NITRO_TICKS = 24;
constexpr int NITRO_POWER = 15.0_fx;
constexpr int NITRO_POWER_WHILE_REELING = FixedPoint::fraction(1, 3);

constexpr int LIMPET_GRIP = 0.71_fx;
constexpr int BRAKE_HOLD_PER_TICK = 5;
constexpr int MIN_STEER_SPEED = 2;

/// Steering builds up to its full speed by the first of these, and fades from the second, a share of the
/// top speed.
constexpr int FULL_STEERING_SPEED = 2.0_fx;
constexpr int STEERING_FADE_START = 0.66_fx;

void countDown(int& ticks) {
    if (ticks > 0) --ticks;
}

/// Quirk: only a slide to the left counts.
bool isPowerSliding(const Car& car) {
    return car.driftAmount > 1.0_fx && car.speed > (3 * car.maxSpeed) >> 2;
}

/// Filling a bar wins back the next one, half full.
void regenerate(Car& car) {
    const int period = isPowerSliding(car) ? car.regenPeriod >> 1 : car.regenPeriod;
    const int barLimit = CarSetup::healthBarLimit(car);
    if (car.body().age % period != 0) return;
    if (car.health >= Car::FULL_HEALTH && car.healthBars >= barLimit) return;

    car.health += REGEN_HEALTH;
    if (car.damageFlashTicks == 0) car.healFlashTicks = 2 * period;
    if (car.health < Car::FULL_HEALTH) return;

    if (car.healthBars < barLimit) ++car.healthBars;
    if (car.healthBars < barLimit) {
        car.health = Car::FULL_HEALTH / 2;
    } else {
        car.health = Car::FULL_HEALTH;
        car.healFlashTicks = 0;
    }
}

void updateHealth(Car& car) {
    if (car.health <= 0) return;

    if (car.wrongWay < 0 && !RaceState::isTimeAttack()) {
        if (car.body().age % (car.regenPeriod >> 2) == 0)
            CarDamage::damageCar(car.carIndex, WRONG_WAY_DAMAGE, CWeapons::NONE, -1, true);
    } else if (car.spawnTicks >= REGEN_DELAY) {
        regenerate(car);
    }
}

void updateCounters(Car& car) {
    countDown(car.damageFlashTicks);
    countDown(car.healFlashTicks);
    if (RaceState::gameState == RaceState::GAME_RUNNING) ++car.lapTicks;
    if (car.spawnTicks < REGEN_DELAY) ++car.spawnTicks;
}

/// Quirk: a computer car that is knocked out drives on with its last input.
void readDriver(Car& car) {
    if (!car.isPlayer() && car.health > 0)
        car.inputFlags = ComputerDrivers::updateAiPlayer(car.carIndex, car.objectIndex);
    if (car.isEliminated()) car.inputFlags = 0;
}

int currentGrip(Car& car) {
    const int grip = car.impactTimer() == 0 ? car.getFriction() : 1.0_fx;
    const bool carriesLimpet =
        car.attachedEffect != -1 && EffectPool::effectAt(car.attachedEffect).kind == CEffectKinds::LIMPET;
    return carriesLimpet ? FixedPoint::multiply(grip, LIMPET_GRIP) : grip;
}

/// Swings the car half way to the direction of the hit, and returns how much of its throttle it has.
int reelFromImpact(Car& car) {
    const int ticksLeft = car.impactTimer();
    Entity& body = car.body();

    const int halfWay = VectorMath::interpolateBetweenAnglesF(body.headingAngle() << 16,
                                                              (car.impactOrientation() * 2) << 16, 0.5_fx);
    body.setHeadingAngle(VectorMath::roundFixed(halfWay));
    CarDamage::changeCarImpactTimer(car.carIndex, ticksLeft - 1);

    return FixedPoint::max(1.0_fx - FixedPoint::fraction((ticksLeft >> 1) + 6, 12), 0);
}

int steerSpeedOf(Car& car, bool braking) {
    const int steerSpeed = CarPhysics::getActualSteerSpeed(car.carIndex, braking, car.speed);
    return car.isPlayer() ? CarPhysics::adjustSteerSpeedByMotionVector(&car.body(), steerSpeed) : steerSpeed;
}

/// Returns the slide that this steering leads to.
int applySteering(Car& car, bool braking) {
    int driftTarget = 0;
    if (car.hasInput(CCarInput::STEER_LEFT)) {
        car.steer(steerSpeedOf(car, braking));
        driftTarget = car.driftLimit;
    }
    if (car.hasInput(CCarInput::STEER_RIGHT)) {
        car.steer(-steerSpeedOf(car, braking));
        driftTarget = car.driftLimitRight;
    }
    return driftTarget;
}

void applyBrakes(Car& car, bool braking, int throttleFactor) {
    if (car.hasInput(CCarInput::BRAKE)) {
        car.brakeHold = static_cast<std::uint8_t>(FixedPoint::min(car.brakeHold + BRAKE_HOLD_PER_TICK, 255));
        braking = true;
    }

    car.brakeFactor = VectorMath::lerpF(car.brakeFactor, braking ? car.brakeTarget : 1.0_fx, 0.125_fx);
    if (braking && car.nitroTicks == 0) car.brake(throttleFactor);
}

/// The slide nears its target quickly when close to it, and slowly when far.
void applyDrift(Car& car, int target) {
    if (car.driftLimit == 0) return;

    const int gap = FixedPoint::min(FixedPoint::abs(car.driftAmount - target), car.driftLimit);
    const int rate = VectorMath::lerpF(FixedPoint::fraction(1, 6), FixedPoint::fraction(1, 16),
                                       FixedPoint::divide(gap, car.driftLimit));
    car.driftAmount = VectorMath::lerpF(car.driftAmount, target, rate);
    if (car.driftAmount != 0) car.drift();
}

void drive(Car& car) {
    const int power = CarPhysics::getNitroPowerAndUpdateNitro(car.carIndex);
    car.body().damping = currentGrip(car);

    const bool reeling = car.impactTimer() > 0;
    const bool stillBraking = !reeling && car.brakeHold != 0;
    const int throttleFactor = reeling ? reelFromImpact(car) : 1.0_fx;

    const int driftTarget = applySteering(car, stillBraking);
    const bool steered = car.hasInput(CCarInput::STEER_LEFT | CCarInput::STEER_RIGHT);
    applyBrakes(car, stillBraking, throttleFactor);
    car.autoThrottle(power, throttleFactor, car.aiSpeedMultiplier, steered, !car.isPlayer());
    applyDrift(car, driftTarget);
}

void startBoost(Car& car) {
    car.nitroTicks = NITRO_TICKS;
    car.weaponReloadTicks = WeaponTuning(car.weaponId).reloadTicks();
    RaceSignals::setTeamIconEmotion(car.carIndex, RaceSignals::TEAMICON_EMOTION_FIRE, NITRO_TICKS);
    AudioControl::playSoundEffect(CSounds::NITRO);
    Weapons::spendItem(car);
}

}  // namespace

void CarPhysics::handlePlayerCarInput() {
    RaceState::playerCar().inputFlags = GameLogic::s_isRaceCompleteIdleMode ? CCarInput::BRAKE : 0;
}

void CarPhysics::updateCarPhysics() {
    for (const Reference<Car>& car : RaceState::activeCars()) {
        updateHealth(*car);
        updateCounters(*car);
        car->speed = VectorMath::norm(car->body().velocity());

        readDriver(*car);
        CarDamage::updateCarDeathAndRespawn(car->carIndex, car->objectIndex);
        drive(*car);
        EffectSpawner::updateCarParticles(car->carIndex, car->objectIndex);
    }
}

int CarPhysics::getNitroPowerAndUpdateNitro(int carIndex) {
    Car& car = RaceState::carAt(carIndex);
    if (car.heldItem == CWeapons::NITRO) {
        if (car.itemCooldownTicks != 0) {
            --car.itemCooldownTicks;
        } else if (car.hasInput(CCarInput::FIRE)) {
            startBoost(car);
            return 1.0_fx;
        }
    }
    if (car.nitroTicks <= 0) return 1.0_fx;

    burnNitro(&car);
    return car.impactTimer() == 0 ? NITRO_POWER : NITRO_POWER_WHILE_REELING;
}

void CarPhysics::burnNitro(const Reference<Car>& car) {
    countDown(car->nitroTicks);
}

int CarPhysics::getActualSteerSpeed(int carIndex, bool braking, int speed) {
    const Car& car = RaceState::carAt(carIndex);
    const int base = braking ? car.brakeSteerSpeed : car.steerSpeed;

    // Quirk: computer cars get their extra unit only below and above the band of full steering.
    const auto rounded = [&car](int steerSpeed) {
        return FixedPoint::max(VectorMath::roundFixed(steerSpeed), MIN_STEER_SPEED) +
               (car.isPlayer() ? 0 : 1);
    };
    if (speed <= FULL_STEERING_SPEED) return rounded(FixedPoint::divide(base * speed, FULL_STEERING_SPEED));

    const int fadeStart = FixedPoint::multiply(car.maxSpeed, STEERING_FADE_START);
    if (speed <= fadeStart) return base;
    if (!car.isPlayer()) return rounded(base * 1.0_fx);

    const int fade = FixedPoint::divide(speed - fadeStart, car.maxSpeed - fadeStart);
    return rounded(base * VectorMath::saturateF(1.0_fx - FixedPoint::multiply(car.highSpeedSteerLoss, fade)));
}

int CarPhysics::adjustSteerSpeedByMotionVector(const Reference<Entity>& body, int steerSpeed) {
    constexpr int FREE_SLIP = 24;
    if (steerSpeed <= 1) return 1;

    // Quirk: the difference is not wrapped, so heading due east can count as a full slide.
    const int slip = FixedPoint::abs(VectorMath::headingOf(body->velocity()) - body->headingAngle());
    if (slip < FREE_SLIP) return steerSpeed;

    return VectorMath::lerp(steerSpeed, steerSpeed >> 1, FixedPoint::min(4 * (slip - FREE_SLIP), 252));
}

}  // namespace defaultpkg
