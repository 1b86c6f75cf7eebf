// One of the four cars of a race. Where it is and how it moves is in its body, an `Entity`.
#pragma once

#include <cstdint>

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"
#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/model/Entity.h"
#include "defaultpkg/model/ObjectPool.h"

namespace defaultpkg {

/// Speeds, thrusts and factors are 16.16; times are in ticks.
class Car : public Identified<Car, 0x70000004>, public ClassState<Car> {
public:
    static constexpr int MATERIAL_COUNT = 6;
    static constexpr int FULL_HEALTH = 50;

    /// `thrust` and `speedCap` before the first tick, which takes them without smoothing.
    static constexpr int NOT_SET = -1;

    /// What a computer driver remembers from tick to tick.
    struct DriverState {
        std::uint16_t routeProgress = 0;  ///< route x 256 + the node it is heading for
        std::int8_t steeringHoldOff = 0;
        int shotCountdown = 0;  ///< -1 while not armed
        int routeSwitchCooldown = 0;
        int stuckCounter = 0;  ///< ticks since it last reached a node

        int route() const { return routeProgress >> 8; }
        int node() const { return routeProgress & 0xFF; }
        void headFor(int route, int node) { routeProgress = static_cast<std::uint16_t>(route << 8 | node); }
    };

    int objectIndex = 0;  ///< slot of its body, which equals `carIndex`; -1 for a car that is not racing
    int inputFlags = 0;   ///< of `CCarInput`
    int thrust = 0;
    int driftAmount = 0;         ///< sideways slide, positive in a left turn
    std::uint16_t impact = 0;    ///< `impactOrientation` above `impactTimer`
    std::uint8_t brakeHold = 0;  ///< ticks for which braking outlasts the pedal
    int brakeFactor = 0;

    int targetCar = 0;  ///< -1, or `aimedCar` + 1 above a byte with half of `aimAngle`
    int lockTicks = 0;
    int weaponReloadTicks = 0;
    int itemCooldownTicks = 0;
    int nitroTicks = 0;

    int health = 0;  ///< of the current bar
    int knockoutTicks = 0;
    int attachedEffect = 0;  ///< slot of an effect that travels with the car, or -1

    std::int8_t nextCheckpoint = 0;
    std::int8_t playerCheckpoint = 0;  ///< like `nextCheckpoint`, but quicker to notice reversing
    std::int8_t lap = 0;               ///< from 1; `LAP_COUNT` + 1 once finished
    std::int8_t healthBars = 0;        ///< 0 once eliminated
    std::int8_t aiLevel = 0;
    int raceDistance = 0;          ///< 16.16 checkpoints
    std::int8_t racePosition = 0;  ///< from 1
    int lapTicks = 0;
    int finishTick = 0;  ///< 0 while racing
    ArrayReference<int> lapTimes;

    int speedCap = 0;
    int spawnTicks = 0;  ///< since it was last hit or revived; it regenerates only after a while
    int regenPeriod = 0;

    int heldItem = 0;  ///< of `CWeapons`
    int heldItemCount = 0;
    int crateItem = 0;  ///< what its last crate held, or -1

    int acceleration = 0;
    int maxSpeed = 0;
    int brakeTarget = 0;
    int driftLimit = 0;
    int driftLimitRight = 0;
    int steerSpeed = 0;  ///< units of `Entity::heading` per tick
    int highSpeedSteerLoss = 0;
    int brakeSteerSpeed = 0;
    ArrayReference<int> surfaceFriction;  ///< grip, by material
    int mass = 0;
    int bumpFactor = 0;
    int wallBounce = 0;

    int speed = 0;
    int carIndex = 0;
    int teamMate = 0;  ///< a car index, or -1
    int weaponId = 0;  ///< of `CWeapons`
    int healFlashTicks = 0;
    int damageFlashTicks = 0;
    int wrongWay = 0;  ///< negative while it drives the wrong way
    int weaponCharge = 0;

    DriverState driver;
    int aiSpeedMultiplier = 0;

    void init() {
        lapTimes = makeArray<int>(CLevelSettings::LAP_COUNT);
        surfaceFriction = makeArray<int>(MATERIAL_COUNT);
        carIndex = -1;
    }

    Entity& body() const { return ObjectPool::objectAt(objectIndex); }

    bool isPlayer() const { return carIndex == 0; }
    bool isEliminated() const { return healthBars == 0; }
    bool hasInput(int bit) const { return (inputFlags & bit) != 0; }
    bool hasWheels() const { return body().isAnyOf(1, 3, 6, 7, 8); }

    /// Ticks for which the car still reels from a hit, and the `Entity::heading` that this turns it to.
    int impactTimer() const { return impact & 0xFF; }
    int impactOrientation() const { return static_cast<std::int8_t>(impact >> 8); }

    bool isAiming() const { return targetCar != -1; }
    int aimedCar() const { return (targetCar >> 8) - 1; }
    int aimAngle() const { return (targetCar & 0xFF) * 2; }
    void aimAt(int car, int angle) { targetCar = (car + 1) << 8 | ((angle >> 1) & 0xFF); }

    void increaseHealth(int amount) { health = FixedPoint::min(health + amount, FULL_HEALTH); }

    // The driving model, which needs the level and so lies in race/CarHandling.cpp.

    /// The grip of the ground under the car: the share of its velocity that it keeps each tick.
    virtual int getFriction();

    /// To the left, in units of `Entity::heading`.
    void steer(int delta);
    void autoThrottle(int nitroPower, int throttleFactor, int speedMultiplier, bool steered,
                      bool computerCar);
    void brake(int throttleFactor);
    void drift();
};

}  // namespace defaultpkg
