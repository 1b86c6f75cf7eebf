#include "defaultpkg/race/CarSetup.h"

#include <array>
#include <string>
#include <utility>

#include "defaultpkg/constants/CAISettings.h"
#include "defaultpkg/constants/CCarSettings.h"
#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/PhysicsObjects.h"
#include "defaultpkg/race/Tuning.h"
#include "defaultpkg/world/DynamicObjects.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {

namespace {

constexpr int STANDARD_HEALTH_BARS = 5;

/// One column of the car table.
struct CarColumn {
    int column;

    int whole(int row) const { return Database::readDatabase(CTables::CARS, row, column); }
    int fixed(int row) const { return fromThousandths(whole(row)); }
};

void resetDriving(Car& car) {
    car.objectIndex = -1;
    car.inputFlags = 0;
    car.thrust = Car::NOT_SET;
    car.speedCap = Car::NOT_SET;
    car.speed = 0;
    car.driftAmount = 0;
    car.brakeFactor = 1.0_fx;
    car.brakeHold = 0;
    car.impact = 0;
}

void resetWeapons(Car& car) {
    const bool startsWithNitro = car.isPlayer() && Career::ownsShopItem(CItem::START_NITRO);
    car.heldItem = startsWithNitro ? CWeapons::NITRO : CWeapons::NONE;
    car.heldItemCount = startsWithNitro ? 1 : 0;
    car.crateItem = -1;
    car.itemCooldownTicks = 0;
    car.nitroTicks = 0;

    car.targetCar = -1;
    car.lockTicks = 0;
    car.weaponReloadTicks = WeaponTuning(CWeapons::SINGLE_SHOT).reloadTicks();
    car.weaponCharge = 0;
    car.attachedEffect = -1;
}

void resetHealth(Car& car) {
    car.health = Car::FULL_HEALTH;
    car.healthBars = static_cast<std::int8_t>(CarSetup::healthBarLimit(car));
    car.knockoutTicks = 0;
    car.spawnTicks = 20;
    car.healFlashTicks = 0;
    car.damageFlashTicks = 0;
}

void resetProgress(Car& car) {
    car.lap = 1;
    car.nextCheckpoint = 1;
    car.playerCheckpoint = 1;
    car.wrongWay = 0;
    car.raceDistance = 0;
    car.racePosition = static_cast<std::int8_t>(RaceState::CAR_COUNT - car.carIndex);
    car.lapTicks = 0;
    car.lapTimes.fill(0);
    car.finishTick = 0;
}

/// Stops on a car that a race would divide by zero with. Its top speed and its mass are divisors, and so is
/// its healing period in ticks, a quarter of which is how often driving the wrong way hurts.
void checkDivisors(const Car& car, int column) {
    constexpr int SHORTEST_HEALING_TICKS = 4;
    const std::string shortestHealing = std::to_string(SHORTEST_HEALING_TICKS * Timing::tickInterval);
    const std::array<std::pair<bool, std::string>, 3> faults = {{
        {car.maxSpeed <= 0, "a top speed of 0 or less"},
        {car.mass <= 0, "a mass of 0 or less"},
        {car.regenPeriod < SHORTEST_HEALING_TICKS, "a healing time under " + shortestHealing + " ms"},
    }};
    for (const auto& [isFaulty, fault] : faults) {
        if (isFaulty)
            Database::stopOnSenselessCells(CTables::CARS,
                                           "the car of column " + std::to_string(column) + " has " + fault);
    }
}

void createCars() {
    RaceState::s_cars = makeArray<Reference<Car>>(RaceState::CAR_COUNT);
    for (Reference<Car>& car : RaceState::s_cars) {
        car = makeReference<Car>();
        car->init();
    }
}

}  // namespace

void CarSetup::initCars() {
    if (!RaceState::s_cars) createCars();
    GameLogic::s_aiDifficulty = trackSetting(CTables::TRACK_SKILL);
    RaceState::s_numActiveCars = RaceState::isTimeAttack() ? 1 : RaceState::CAR_COUNT;

    for (int carIndex = 0; carIndex < RaceState::CAR_COUNT; ++carIndex) {
        Car& car = RaceState::carAt(carIndex);
        car.carIndex = carIndex;
        car.teamMate = -1;
        car.aiLevel =
            static_cast<std::int8_t>(RaceState::isPlayersTeamMate(carIndex) ? CAISettings::TEAM_MATE_LEVEL
                                                                            : GameLogic::s_aiDifficulty);
        resetDriving(car);
        resetWeapons(car);
        resetHealth(car);
        resetProgress(car);

        const int vehicleType = RaceState::competitorVehicles[carIndex];
        loadCarParameters(carIndex, vehicleType);
        if (carIndex < RaceState::s_numActiveCars) spawnCar(carIndex, vehicleType);
    }
}

void CarSetup::spawnCar(int carIndex, int vehicleType) {
    Car& car = RaceState::carAt(carIndex);
    const Vector start = centerOfCell(Level::s_startPoints[carIndex]);

    car.objectIndex = PhysicsObjects::createPhysicsObject(start.x, start.y, 0, 0, vehicleType);
    car.body().damping = car.surfaceFriction[0];
    DynamicObjects::setDriverRendering(car.objectIndex, true);
}

void CarSetup::loadCarParameters(int carIndex, int vehicleType) {
    Car& car = RaceState::carAt(carIndex);
    const CarColumn tuning{getDbFieldByCarType(vehicleType)};

    car.acceleration = tuning.fixed(CCarSettings::ACCELERATION);
    car.maxSpeed = tuning.fixed(CCarSettings::MAX_SPEED);
    car.brakeTarget = 1.0_fx - tuning.fixed(CCarSettings::BRAKING);

    const int drift = tuning.whole(CCarSettings::DRIFT);
    car.driftLimit = fromThousandths(carIndex == RaceState::PLAYER_CAR ? drift : drift >> 2);
    car.driftLimitRight = -car.driftLimit;
    car.steerSpeed = tuning.whole(CCarSettings::STEER_SPEED);
    car.brakeSteerSpeed = tuning.whole(CCarSettings::BRAKE_STEER_SPEED);
    car.highSpeedSteerLoss = tuning.fixed(CCarSettings::HIGH_SPEED_STEER_LOSS);

    constexpr std::array<int, Car::MATERIAL_COUNT> SURFACE_OF_MATERIAL = {0, 1, 2, 3, 3, 4};
    for (int material = 0; material < Car::MATERIAL_COUNT; ++material)
        car.surfaceFriction[material] = tuning.fixed(CCarSettings::GRIP + SURFACE_OF_MATERIAL[material]);

    car.mass = FixedPoint::multiply(tuning.fixed(CCarSettings::MASS), STANDARD_MASS);
    car.wallBounce = tuning.fixed(CCarSettings::WALL_BOUNCE);
    car.bumpFactor = tuning.fixed(CCarSettings::BUMP_FACTOR);
    car.regenPeriod = tuning.whole(CCarSettings::REGEN_TIME) / Timing::tickInterval;
    car.weaponId = tuning.whole(CCarSettings::WEAPON);

    setupCarUpgrades(vehicleType, &car);
    checkDivisors(car, tuning.column);
}

void CarSetup::setupCarUpgrades(int vehicleType, const Reference<Car>& car) {
    if (vehicleType < CObjectKinds::FIRST_VEHICLE || vehicleType > CObjectKinds::LAST_PLAYABLE_VEHICLE)
        return;

    const int vehicle = vehicleType - CObjectKinds::FIRST_VEHICLE;
    for (int upgrade = 0; upgrade < CCarSettings::UPGRADES_PER_VEHICLE; ++upgrade) {
        if ((Career::vehicleUpgrades[vehicle] & 1 << upgrade) == 0) continue;

        const CarColumn bonus{CCarSettings::FIRST_UPGRADE + CCarSettings::UPGRADES_PER_VEHICLE * vehicle +
                              upgrade};
        car->acceleration += bonus.fixed(CCarSettings::ACCELERATION);
        car->maxSpeed += bonus.fixed(CCarSettings::MAX_SPEED);
        car->brakeTarget -= bonus.fixed(CCarSettings::BRAKING);
        car->steerSpeed += bonus.whole(CCarSettings::STEER_SPEED);
        car->brakeSteerSpeed += bonus.whole(CCarSettings::BRAKE_STEER_SPEED);
    }
}

int CarSetup::getDbFieldByCarType(int vehicleType) {
    // The three ordinary opponents drive alike.
    constexpr std::array<int, CObjectKinds::LAST_VEHICLE + 1> COLUMNS = {0, 0, 1, 2, 3, 4, 5, 5, 5, 6};
    return vehicleType >= 0 && vehicleType <= CObjectKinds::LAST_VEHICLE ? COLUMNS[vehicleType] : 0;
}

int CarSetup::healthBarLimit(const Car& car) {
    const bool hasExtraBar = car.isPlayer() && Career::ownsShopItem(CItem::EXTRA_HEALTH_BAR);
    return hasExtraBar ? STANDARD_HEALTH_BARS + 1 : STANDARD_HEALTH_BARS;
}

}  // namespace defaultpkg
