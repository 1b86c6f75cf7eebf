#include "defaultpkg/race/ComputerDrivers.h"

#include "defaultpkg/constants/CAISettings.h"
#include "defaultpkg/constants/CCarInput.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/MathStuff.h"
#include "defaultpkg/race/RaceProgress.h"
#include "defaultpkg/race/Tuning.h"
#include "defaultpkg/world/DynamicObjects.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {

namespace {

/// Cells, on each axis: a node counts as reached, and the player as near.
constexpr int NEAR_CELLS = 5;

/// Angles off the car's course: a node lies ahead, and a node of the other route is a smooth change.
constexpr int AHEAD_ANGLE = 63;
constexpr int SWITCH_ANGLE = 47;
constexpr int SWITCH_COOLDOWN = 32;

constexpr int BRAKING_DISTANCE_SQR = 96 * 96;

/// As `normSqr` gives it: about 45 units.
constexpr int POINT_BLANK = 0x1000000;

/// Where a driver is making for in this step.
struct Course {
    int error;     ///< from the direction away from the node, so a half turn is dead ahead
    int distance;  ///< squared
    bool switchedRoute = false;

    int offCourse() const { return VectorMath::getAbsRelativeAngle(error); }
    bool isAhead() const { return offCourse() <= AHEAD_ANGLE; }
};

const AIProfile& profileOf(const Car& car) {
    return *ComputerDrivers::s_aiProfiles[car.aiLevel];
}

int otherRoute(int route) {
    return route == 0 ? 1 : 0;
}

int headingAwayFrom(Vector point, const Entity& body) {
    return VectorMath::headingOf(body.position() - point);
}

Course courseToNode(const Car::DriverState& driver, const Entity& body) {
    const int away = headingAwayFrom(ComputerDrivers::nodePoint(driver.route(), driver.node()), body);
    return {.error = VectorMath::getRelativeAngleBetweenTwoAngles(body.headingAngle(), away),
            .distance = ComputerDrivers::getDistanceToNode(body.x, body.y, driver.node(), driver.route())};
}

/// The heading from the driver's node back to the one before it.
int headingBackAlongRoute(const Car::DriverState& driver) {
    const int length = ComputerDrivers::routeLength(driver.route());
    const Vector previous = ComputerDrivers::nodePoint(driver.route(), (driver.node() + length - 1) % length);
    return VectorMath::headingOf(previous - ComputerDrivers::nodePoint(driver.route(), driver.node()));
}

/// Quirk: this goes by the distance to the other route's last node, not its nearest, and wants a node that
/// lies against the run of the route. So drivers all but keep to their routes, which the tracks rely on.
void considerOtherRoute(Car::DriverState& driver, const Entity& body, Course& course) {
    if (driver.routeSwitchCooldown > 0) --driver.routeSwitchCooldown;
    if (driver.routeSwitchCooldown != 0) return;

    const int route = otherRoute(driver.route());
    const int candidate = ComputerDrivers::findNearestNode(body.position(), route);
    const int distance = ComputerDrivers::s_lastQueriedNearestNodeDistance;
    if (candidate == -1 || distance >= course.distance / 2 || !course.isAhead()) return;

    const int away = headingAwayFrom(ComputerDrivers::nodePoint(route, candidate), body);
    const int error =
        VectorMath::getRelativeAngleBetweenTwoAngles(VectorMath::headingOf(body.velocity()), away);
    const int bend = VectorMath::getRelativeAngleBetweenTwoAngles(away, headingBackAlongRoute(driver));
    if (VectorMath::getAbsRelativeAngle(error) > SWITCH_ANGLE) return;
    if (VectorMath::getAbsRelativeAngle(bend) > AHEAD_ANGLE) return;

    driver.headFor(route, candidate);
    driver.routeSwitchCooldown = SWITCH_COOLDOWN;
    course = {.error = error, .distance = distance, .switchedRoute = true};
}

bool shouldBrake(const Car& car, const Course& course) {
    return car.brakeSteerSpeed > car.steerSpeed && course.distance < BRAKING_DISTANCE_SQR &&
           !course.isAhead() && static_cast<std::int8_t>(car.brakeHold) <= 0 &&
           car.speed > FixedPoint::multiply(car.maxSpeed, FixedPoint::fraction(2, 3));
}

/// Once on course the driver lets go of the wheel for a few ticks, so that it does not weave.
int steerByInput(Car::DriverState& driver, const Course& course) {
    constexpr int ON_COURSE = 10;
    constexpr int DEAD_ON_COURSE = 4;

    if (course.offCourse() <= ON_COURSE) {
        driver.steeringHoldOff = course.offCourse() <= DEAD_ON_COURSE ? 6 : 3;
        return 0;
    }
    if (driver.steeringHoldOff != 0) return 0;

    return course.error > 0 ? CCarInput::STEER_LEFT : CCarInput::STEER_RIGHT;
}

void snapToCourse(Entity& body, const Course& course) {
    const int turn = course.error > 0 ? course.offCourse() : -course.offCourse();
    body.heading = static_cast<std::uint8_t>((body.headingAngle() + turn) / 2);
}

bool isNearPlayer(const Entity& body) {
    return (cellOf(RaceState::playerCar().body().position()) - cellOf(body.position()))
        .isWithinBox(NEAR_CELLS);
}

bool shouldFire(Car& car) {
    const bool itemReady = car.heldItem != CWeapons::NONE && car.itemCooldownTicks == 0;
    const bool hasShot = car.isAiming() && (car.weaponReloadTicks == 0 || itemReady);
    const bool fires = hasShot && ComputerDrivers::shootingLogic(car.carIndex);

    if (fires || !hasShot) car.driver.shotCountdown = -1;
    return fires;
}

}  // namespace

void AIProfile::loadValuesFromDb(int level) {
    const auto read = [level](int row) { return Database::readDatabase(CTables::AI_PROFILES, row, level); };

    normalSpeedMultiplier = fromThousandths(read(CAISettings::NORMAL_SPEED));
    minShotDelay = read(CAISettings::MIN_SHOT_DELAY);
    maxShotDelay = read(CAISettings::MAX_SHOT_DELAY);
    catchUpThreshold = read(CAISettings::CATCH_UP_THRESHOLD);
    slowDownThreshold = read(CAISettings::SLOW_DOWN_THRESHOLD);
    catchUpSpeedMultiplier = fromThousandths(read(CAISettings::CATCH_UP_SPEED));
    slowDownSpeedMultiplier = fromThousandths(read(CAISettings::SLOW_DOWN_SPEED));
}

void ComputerDrivers::initStatics() {
    releaseStatics();
    s_lastQueriedNearestNodeDistance = 0;
}

void ComputerDrivers::releaseStatics() {
    s_aiProfiles = nullptr;
    dropAiRoutes();
}

void ComputerDrivers::loadAiRoutes() {
    s_aiRoutes = makeArray<ArrayReference<std::int16_t>>(DRIVEN_ROUTE_COUNT);
    s_numVerticesPerAiRoute = makeArray<char>(STORED_ROUTE_COUNT);

    for (int route = 0; route < STORED_ROUTE_COUNT; ++route) {
        const int length = Level::readByte();
        s_numVerticesPerAiRoute[route] = static_cast<char>(length);
        if (length == 0) continue;

        const ArrayReference<std::int16_t> nodes = Level::readShorts(length);
        if (route < DRIVEN_ROUTE_COUNT) s_aiRoutes[route] = nodes;
    }
    // A car whose route is empty takes the other one.
    if (routeLength(0) == 0 && routeLength(1) == 0)
        Level::stopOnBrokenLevel("its computer's cars have no route");
}

void ComputerDrivers::initAiSystem() {
    if (!s_aiProfiles) {
        s_aiProfiles = makeArray<Reference<AIProfile>>(AI_PROFILE_COUNT);
        for (int level = 0; level < AI_PROFILE_COUNT; ++level) {
            s_aiProfiles[level] = makeReference<AIProfile>();
            s_aiProfiles[level]->loadValuesFromDb(level);
        }
    }

    for (const Reference<Car>& car : RaceState::s_cars) {
        const int drawn = FixedPoint::getPositiveRandom(DRIVEN_ROUTE_COUNT);
        car->driver = {.shotCountdown = -1};
        car->driver.headFor(routeLength(drawn) > 0 ? drawn : otherRoute(drawn), 0);
        car->aiSpeedMultiplier = 1.0_fx;
    }
}

int ComputerDrivers::updateAiPlayer(int carIndex, int objectIndex) {
    Car& car = RaceState::carAt(carIndex);
    Entity& body = ObjectPool::objectAt(objectIndex);

    MathStuff::resolvePossibleStuckAiCar(carIndex);
    deciceSpeedMultiplier(carIndex);
    ++car.driver.stuckCounter;
    checkNodeAdvance(body.x, body.y, carIndex);

    Course course = courseToNode(car.driver, body);
    considerOtherRoute(car.driver, body, course);

    int input = shouldBrake(car, course) ? CCarInput::BRAKE : 0;
    if (course.switchedRoute || isNearPlayer(body))
        input |= steerByInput(car.driver, course);
    else
        snapToCourse(body, course);
    if (car.driver.steeringHoldOff > 0) --car.driver.steeringHoldOff;

    return shouldFire(car) ? input | CCarInput::FIRE : input;
}

void ComputerDrivers::deciceSpeedMultiplier(int carIndex) {
    Car& car = RaceState::carAt(carIndex);
    const AIProfile& profile = profileOf(car);
    const int lead = RaceProgress::progressOf(car) - RaceProgress::progressOf(RaceState::playerCar());

    if (lead < -profile.catchUpThreshold)
        car.aiSpeedMultiplier = profile.catchUpSpeedMultiplier;
    else if (lead > profile.slowDownThreshold)
        car.aiSpeedMultiplier = profile.slowDownSpeedMultiplier;
    else
        car.aiSpeedMultiplier = profile.normalSpeedMultiplier;
}

void ComputerDrivers::checkNodeAdvance(int x, int y, int carIndex) {
    Car::DriverState& driver = RaceState::carAt(carIndex).driver;
    if (!(cellOf({x, y}) - cellOf(nodePoint(driver.route(), driver.node()))).isWithinBox(NEAR_CELLS)) return;

    driver.headFor(driver.route(), (driver.node() + 1) % routeLength(driver.route()));
    driver.stuckCounter = 0;
}

bool ComputerDrivers::shootingLogic(int carIndex) {
    Car& car = RaceState::carAt(carIndex);
    const Car& player = RaceState::playerCar();
    const bool isSeen = DynamicObjects::_dynamicObjectsVisibility[car.objectIndex];
    if (!isSeen && car.teamMate != RaceState::PLAYER_CAR) return false;

    // So close, the blast will catch the shooter too.
    const bool isPointBlank =
        VectorMath::normSqr(car.body().position() - player.body().position()) < POINT_BLANK;
    const bool isWorthIt = player.health <= Car::FULL_HEALTH && car.health > 20;
    if (isPointBlank && !isWorthIt) return false;

    int& countdown = car.driver.shotCountdown;
    if (countdown == -1) {
        const AIProfile& profile = profileOf(car);
        const int spread = profile.maxShotDelay - profile.minShotDelay;
        countdown = profile.minShotDelay + (spread != 0 ? FixedPoint::getPositiveRandom(spread) : 0);
        return false;
    }
    if (countdown <= 0) return true;

    --countdown;
    return false;
}

Vector ComputerDrivers::nodePoint(int route, int node) {
    return centerOfCell(s_aiRoutes[route][node]);
}

int ComputerDrivers::getDistanceToNode(int x, int y, int node, int route) {
    s_lastQueriedNearestNodeDistance = (nodePoint(route, node) - Vector{x, y}).wholeLengthSqr();
    return s_lastQueriedNearestNodeDistance;
}

int ComputerDrivers::findNearestNode(Vector point, int route) {
    int nearest = -1;
    int nearestDistance = 0;
    for (int node = 0; node < routeLength(route); ++node) {
        const int distance = getDistanceToNode(point.x, point.y, node, route);
        if (nearest == -1 || distance < nearestDistance) {
            nearest = node;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace defaultpkg
