#include "defaultpkg/race/ComputerDrivers.h"
#include "tests/race/Arena.h"

namespace defaultpkg {
namespace {

struct Drivers : Arena {
    void SetUp() override {
        Arena::SetUp();
        car(1).driver.headFor(0, 5);
        car(1).targetCar = -1;
    }

    static int think() { return ComputerDrivers::updateAiPlayer(1, 1); }
    static AIProfile& profile() { return *ComputerDrivers::s_aiProfiles[car(1).aiLevel]; }
};

TEST_F(Drivers, SteerNearThePlayerAndSnapToCourseFarAway) {
    place(1, {64.0_fx, 0}, 60);
    EXPECT_EQ(think(), CCarInput::STEER_RIGHT);
    place(1, {64.0_fx, 0}, 450);
    EXPECT_EQ(think(), CCarInput::STEER_LEFT);

    place(1, {64.0_fx, 0}, 0);
    EXPECT_EQ(think(), 0);
    place(1, {64.0_fx, 0}, 60);
    EXPECT_EQ(think(), 0) << "it lets go of the wheel for a while";

    place(1, {160.0_fx, 0}, 60);
    EXPECT_EQ(think(), 0);
    EXPECT_NEAR(static_cast<std::int8_t>(car(1).body().heading), 0, 1);
}

TEST_F(Drivers, ReachANodeAtFourCells) {
    const auto passBy = [](int column) {
        const Vector point = centerOfCell(column, 26);
        ComputerDrivers::checkNodeAdvance(point.x, point.y, 1);
        return car(1).driver.node();
    };
    car(1).driver.headFor(0, CHECKPOINT_COUNT - 1);
    EXPECT_EQ(passBy(43), CHECKPOINT_COUNT - 1);
    EXPECT_EQ(passBy(44), 0);
}

TEST_F(Drivers, CatchUpAndWaitForThePlayer) {
    const auto multiplierAt = [](int lead) {
        car(1).nextCheckpoint = static_cast<std::int8_t>(player().nextCheckpoint + lead);
        ComputerDrivers::deciceSpeedMultiplier(1);
        return car(1).aiSpeedMultiplier;
    };
    EXPECT_EQ(multiplierAt(-profile().catchUpThreshold - 1), profile().catchUpSpeedMultiplier);
    EXPECT_EQ(multiplierAt(-profile().catchUpThreshold), profile().normalSpeedMultiplier);
    EXPECT_EQ(multiplierAt(profile().slowDownThreshold), profile().normalSpeedMultiplier);
    EXPECT_EQ(multiplierAt(profile().slowDownThreshold + 1), profile().slowDownSpeedMultiplier);
}

TEST_F(Drivers, SwitchToANearbyNodeOfTheOtherRouteAndBrakeForOneBehind) {
    // The car's own route comes from the east here, and the other route's one node lies just ahead.
    car(1).driver.headFor(0, 0);
    ComputerDrivers::s_aiRoutes[0][0] = 40 << 8 | 22;
    ComputerDrivers::s_aiRoutes[1][0] = 24 << 8 | 22;
    ComputerDrivers::s_numVerticesPerAiRoute[1] = 1;
    place(1, {64.0_fx, 0});
    car(1).body().setVelocity({3.0_fx, 0});
    ComputerDrivers::s_aiRoutes[0][CHECKPOINT_COUNT - 1] = 48 << 8 | 22;
    think();
    EXPECT_EQ(car(1).driver.route(), 1);
    EXPECT_EQ(car(1).driver.routeSwitchCooldown, 32);

    place(1, {64.0_fx, 0}, 256);
    car(1).speed = car(1).maxSpeed;
    car(1).brakeSteerSpeed = car(1).steerSpeed + 1;
    EXPECT_TRUE(think() & CCarInput::BRAKE);
}

TEST_F(Drivers, NeverStartOnAnEmptyRoute) {
    ComputerDrivers::s_aiRoutes[1] = nullptr;
    ComputerDrivers::s_numVerticesPerAiRoute[1] = 0;
    rigNextDraw(2, 1);
    ComputerDrivers::initAiSystem();

    stepRace(5);
    for (const Reference<Car>& any : RaceState::s_cars) EXPECT_EQ(any->driver.route(), 0);
}

TEST_F(Drivers, FireAfterADelayAndOnlyInSight) {
    profile().minShotDelay = profile().maxShotDelay = 3;
    const auto ticksToFire = [] {
        car(1).driver.shotCountdown = -1;
        for (int ticks = 1; ticks < 10; ++ticks)
            if (ComputerDrivers::shootingLogic(1)) return ticks;
        return -1;
    };

    car(1).health = 20;
    EXPECT_EQ(ticksToFire(), 5) << "a far car must not count as point blank";
    place(1, {40.0_fx, 0});
    EXPECT_EQ(ticksToFire(), -1);

    car(1).health = 21;
    setEverythingVisible(false);
    EXPECT_EQ(ticksToFire(), -1);
    car(1).teamMate = 0;
    EXPECT_EQ(ticksToFire(), 5);
}

TEST_F(Drivers, AreRescuedOnlyWhenBehindAndUnseen) {
    const Vector stuckAt = car(1).body().position();
    const auto isRescued = [&] {
        car(1).driver.stuckCounter = 60;
        MathStuff::resolvePossibleStuckAiCar(1);
        return car(1).body().position() != stuckAt;
    };
    EXPECT_FALSE(isRescued()) << "in sight";

    setEverythingVisible(false);
    car(1).nextCheckpoint = 4;
    EXPECT_FALSE(isRescued()) << "ahead of the player";

    player().nextCheckpoint = 5;
    place(2, {320.0_fx, 0});
    EXPECT_FALSE(isRescued()) << "the spot is taken";
    EXPECT_EQ(car(1).driver.stuckCounter, 30);

    place(2, {0, 320.0_fx});
    car(1).body().setHeadingAngle(200);
    ASSERT_TRUE(isRescued());
    EXPECT_EQ(car(1).body().position(), centerOfCell(30, 22));
    EXPECT_EQ(car(1).body().heading, 0);
    EXPECT_EQ(car(1).nextCheckpoint, 5);
    EXPECT_EQ(car(1).driver.node(), 4);
}

TEST_F(Drivers, ARescueOverTheLastFinishLineFinishesTheRace) {
    setEverythingVisible(false);
    player().lap = 4;
    car(1).lap = 3;
    car(1).nextCheckpoint = CHECKPOINT_COUNT - 1;
    car(1).body().age = 1234;
    car(1).driver.stuckCounter = 60;

    MathStuff::resolvePossibleStuckAiCar(1);
    EXPECT_EQ(car(1).lap, 4);
    EXPECT_EQ(car(1).finishTick, 1234);
}

}  // namespace
}  // namespace defaultpkg
