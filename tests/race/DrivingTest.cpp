#include "defaultpkg/constants/CCarSettings.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/race/CarDamage.h"
#include "defaultpkg/race/CarPhysics.h"
#include "defaultpkg/race/CarSetup.h"
#include "tests/race/Arena.h"

namespace defaultpkg {
namespace {

/// The player's car has round numbers for its tuning.
struct Driving : Arena {
    void SetUp() override {
        start(CLevelSettings::MODE_TIME_ATTACK);
        Car& tuned = player();
        tuned.acceleration = 1.0_fx;
        tuned.maxSpeed = 8.0_fx;
        tuned.brakeTarget = 0.5_fx;
        tuned.steerSpeed = 8;
        tuned.brakeSteerSpeed = 12;
        tuned.highSpeedSteerLoss = 0.5_fx;
        tuned.driftLimit = 0.5_fx;
        tuned.driftLimitRight = -0.5_fx;
        tuned.surfaceFriction = arrayOf<int>({0.75_fx, 0.5_fx, 0.25_fx, 0, 0, 0});
        tuned.regenPeriod = 8;
        tuned.wallBounce = 1.0_fx;
    }

    static void drive(int input, int ticks = 1) {
        for (int tick = 0; tick < ticks; ++tick) {
            player().inputFlags = input;
            CarPhysics::updateCarPhysics();
            stepObjects();
        }
    }
};

TEST_F(Driving, TheFirstTicksFromRestAreExact) {
    drive(0);
    EXPECT_EQ(player().body().position(), (HOME + Vector{0x2AAAA, 0}));
    EXPECT_EQ(player().body().velocity(), (Vector{0.75_fx, 0}));

    // The speed is 3/32 of the top speed, and the thrust goes an eighth of the way to 1 - (3/32)^2.
    drive(0);
    EXPECT_EQ(player().thrust, 65536 - 576 / 8);
    EXPECT_EQ(player().body().vx, (49152 + 65464) * 3 / 4);
}

TEST_F(Driving, SteeringGrowsWithSpeedAndFadesNearTheTop) {
    EXPECT_EQ(CarPhysics::getActualSteerSpeed(0, false, 0), 2);
    EXPECT_EQ(CarPhysics::getActualSteerSpeed(0, false, 1.5_fx), 6);
    EXPECT_EQ(CarPhysics::getActualSteerSpeed(0, false, 4.0_fx), 8);
    EXPECT_EQ(CarPhysics::getActualSteerSpeed(0, true, 4.0_fx), 12);
    EXPECT_EQ(CarPhysics::getActualSteerSpeed(0, false, 8.0_fx), 4);
    EXPECT_EQ(CarPhysics::getActualSteerSpeed(1, false, 0), 3);
    EXPECT_EQ(CarPhysics::getActualSteerSpeed(1, false, car(1).maxSpeed), car(1).steerSpeed + 1);

    Entity& body = player().body();
    body.setHeadingAngle(64);
    body.setVelocity(Vector::polar(64, 3.0_fx));
    EXPECT_EQ(CarPhysics::adjustSteerSpeedByMotionVector(&body, 8), 8);
    body.setHeadingAngle(200);
    EXPECT_EQ(CarPhysics::adjustSteerSpeedByMotionVector(&body, 8), 4);
}

TEST_F(Driving, SteeringLeftTurnsNorthAndSlidesThatWay) {
    drive(CCarInput::STEER_LEFT, 6);
    EXPECT_GT(player().driftAmount, 0);
    EXPECT_LT(player().body().y, HOME.y);

    const int heading = player().body().heading;
    drive(CCarInput::STEER_RIGHT, 12);
    EXPECT_LT(static_cast<std::int8_t>(player().body().heading), heading);
    EXPECT_LT(player().driftAmount, 0);
}

TEST_F(Driving, BrakingOutlastsThePedalUntilTheCarCrawls) {
    drive(0, 20);
    drive(CCarInput::BRAKE, 2);
    EXPECT_EQ(player().brakeHold, 8);
    drive(0);
    EXPECT_EQ(player().brakeHold, 7);

    player().body().setVelocity({0.8_fx, 0});
    drive(0);
    EXPECT_EQ(player().brakeHold, 0);
}

TEST_F(Driving, GripBlendsTowardsTheNeighbouringCell) {
    setTile(21, 22, 40);
    EXPECT_EQ(player().getFriction(), 0.75_fx);

    place(0, {8.0_fx, 0});
    EXPECT_EQ(player().getFriction(), 0.625_fx) << "half way to 0.25 along x, and its own along y";

    player().attachedEffect = EffectSpawner::spawnEffect(HOME, 0, CEffectKinds::LIMPET);
    drive(0);
    EXPECT_EQ(player().body().damping, 46530 * 5 / 8);
}

TEST_F(Driving, NitroBoostsForTwentyFourTicks) {
    drive(0, 30);
    const int cruise = player().speed;
    give(player(), CWeapons::NITRO);

    // While the item cools down, fire only counts it down.
    player().itemCooldownTicks = 2;
    drive(CCarInput::FIRE, 2);
    EXPECT_EQ(std::tuple(player().heldItem, player().itemCooldownTicks, player().nitroTicks),
              std::tuple(CWeapons::NITRO, 0, 0));

    drive(CCarInput::FIRE);
    EXPECT_EQ(player().heldItem, CWeapons::NONE);
    EXPECT_EQ(player().nitroTicks, 24);

    drive(0, 10);
    EXPECT_GT(player().speed, 2 * cruise);
    EXPECT_GT(countEffects(CEffectKinds::NITRO_FLAME), 0);

    CarDamage::setCarImpact(0, 0, 5);
    EXPECT_EQ(CarPhysics::getNitroPowerAndUpdateNitro(0), 0x5555);
    EXPECT_EQ(player().nitroTicks, 13);
}

TEST_F(Driving, AHitSwingsTheCarRoundAndCutsItsThrottle) {
    CarDamage::setCarImpact(0, 128, 12);
    drive(0);
    EXPECT_EQ(player().body().heading, 32);
    EXPECT_EQ(player().thrust, 0);
    EXPECT_EQ(player().body().damping, 1.0_fx);

    drive(CCarInput::STEER_RIGHT);
    EXPECT_EQ(player().impactOrientation(), 58);
    drive(0, 10);
    EXPECT_EQ(player().impact, 0);
}

TEST_F(Driving, AWallPutsTheCarBackAndSlidesItAlong) {
    addWall(10, 23, 40, 23);
    Entity& body = player().body();
    const auto hitWall = [&body](Vector velocity) {
        place(0, {0, 20.0_fx});
        body.setVelocity(velocity);
        body.damping = 1.0_fx;
        stepObjects();
    };

    hitWall({4.0_fx, 3.0_fx});
    EXPECT_EQ(MathStuff::s_collisionNormalAngle, 128);
    EXPECT_EQ(body.position(), (HOME + Vector{5.0_fx, 20.0_fx}));
    EXPECT_EQ(body.velocity(), (Vector{5 * 0xAAAA, -1.0_fx}));
    EXPECT_EQ(player().impactTimer(), 12);

    hitWall({4.0_fx, 3.0_fx});
    EXPECT_GT(body.y, HOME.y + 20.0_fx) << "walls let a freshly hit car be";

    player().impact = 0;
    player().nitroTicks = 10;
    hitWall({0, 3.0_fx});
    EXPECT_EQ(player().nitroTicks, 0);
    EXPECT_EQ(player().impactTimer(), 0);
    EXPECT_NEAR(body.x, HOME.x, 0.1_fx) << "a square hit does not slide";
}

TEST_F(Driving, RegenerationWaitsAfterAHitAndWinsBarsBack) {
    player().health = 45;
    player().healthBars = 3;
    player().spawnTicks = 0;
    drive(0, 85);
    EXPECT_EQ(player().health, 45);

    drive(0, 8);
    EXPECT_EQ(player().healthBars, 4);
    EXPECT_EQ(player().health, 25);

    drive(CCarInput::STEER_LEFT, 5 * 8);
    EXPECT_EQ(player().healthBars, 5);
    EXPECT_EQ(player().health, 50);
}

TEST_F(Driving, OnlyWheeledCarsShakeOnRoughGround) {
    ViewHandler::_currentView = CViews::GAME;
    Timing::tickNumber = 1;
    player().speed = 3.0_fx;
    EXPECT_EQ(CarDamage::getCarDisplace_y(0), 0);

    setTile(20, 22, 10);
    EXPECT_GE(CarDamage::getCarDisplace_y(0), 2);
    player().body().kind = 2;
    EXPECT_EQ(CarDamage::getCarDisplace_y(0), 0);
}

using Cars = Arena;

TEST_F(Cars, PurchasesTakeEffectAtTheNextStart) {
    const int plainSpeed = player().maxSpeed;
    const int plainAcceleration = player().acceleration;
    const auto bonus = [](int row) {
        return fromThousandths(Database::readDatabase(CTables::CARS, row, CCarSettings::FIRST_UPGRADE));
    };

    Career::vehicleUpgrades[0] = 1;
    Career::playerShopItems[CItem::EXTRA_HEALTH_BAR] = Career::playerShopItems[CItem::START_NITRO] = 1;
    start(CLevelSettings::MODE_SINGLE);

    EXPECT_GT(player().maxSpeed + player().acceleration, plainSpeed + plainAcceleration);
    EXPECT_EQ(player().maxSpeed, plainSpeed + bonus(CCarSettings::MAX_SPEED));
    EXPECT_EQ(player().healthBars, 6);
    EXPECT_EQ(player().heldItem, CWeapons::NITRO);
    EXPECT_EQ(car(1).healthBars, 5);
    EXPECT_EQ(car(1).heldItem, CWeapons::NONE);
}

TEST_F(Cars, ABumpThrowsBothBackAndPassesOnALimpet) {
    place(1, {22.0_fx, 0});
    player().body().setVelocity({2.0_fx, 0});
    give(player(), CWeapons::LIMPET);
    stepObjects();

    EXPECT_EQ(player().body().position(), HOME);
    EXPECT_LT(player().body().vx, 0);
    EXPECT_GT(car(1).body().vx, 0);
    EXPECT_LE(VectorMath::norm(car(1).body().velocity()), 1.75_fx);

    EXPECT_EQ(player().heldItem, CWeapons::NONE);
    EXPECT_EQ(EffectPool::effectAt(car(1).attachedEffect).kind, CEffectKinds::LIMPET);
}

TEST_F(Cars, ThatOverlapAreFreeToPart) {
    place(1, {-5.0_fx, 0});
    player().body().setVelocity({1.0_fx, 0});
    stepObjects();
    EXPECT_EQ(player().body().x, HOME.x + PhysicsObjects::VELOCITY_NORMALIZATION);
}

TEST_F(Cars, TouchWithinTwentyUnitsOnEachAxis) {
    const auto touchesAt = [](Vector offset) {
        place(1, offset);
        return MathStuff::circlesCollide(0, 1, 20.0_fx, 20.0_fx);
    };
    EXPECT_TRUE(touchesAt({19.0_fx, 19.0_fx}));
    EXPECT_FALSE(touchesAt({21.0_fx, 0}));
}

TEST_F(Cars, AKnockOutCostsABarAndTheLastOneEliminates) {
    for (int barsLeft = 4; barsLeft >= 0; --barsLeft) {
        CarDamage::damageCar(1, 999, 0, 0, true);
        for (int tick = 0; tick < 25; ++tick) CarDamage::updateCarDeathAndRespawn(1, 1);
        ASSERT_EQ(car(1).health, 0);

        CarDamage::updateCarDeathAndRespawn(1, 1);
        EXPECT_EQ(car(1).healthBars, barsLeft);
        EXPECT_EQ(car(1).health, barsLeft > 0 ? 37 : 0);
    }
    EXPECT_EQ(ViewHandler::_lastTrigger, CEvents::TRIGGER_TUTORIAL_MESSAGE);

    const Vector wreck = car(1).body().position();
    stepRace(60);
    EXPECT_EQ(car(1).healthBars, 0);
    EXPECT_EQ(car(1).body().position(), wreck);
}

TEST_F(Cars, DrivingTheWrongWayHurtsUntilTheNextCheckpoint) {
    player().nextCheckpoint = 7;
    crossCheckpoint(0, 3);
    EXPECT_EQ(player().wrongWay, 0);
    crossCheckpoint(0, 2);
    EXPECT_EQ(player().wrongWay, -1);
    EXPECT_EQ(player().nextCheckpoint, 6);

    stepRace(player().regenPeriod >> 2);
    EXPECT_EQ(player().health, 48);
    crossCheckpoint(0, 6);
    EXPECT_EQ(player().wrongWay, 0);
}

}  // namespace
}  // namespace defaultpkg
