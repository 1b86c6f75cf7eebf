#include "tests/race/Arena.h"

namespace defaultpkg {
namespace {

using Items = Arena;

TEST_F(Items, DrivingThroughACrateGivesAnItemOnce) {
    start(CLevelSettings::MODE_TIME_ATTACK);
    const int crate = addCrate(21, 22);
    stepObjects();
    EXPECT_EQ(player().heldItem, CWeapons::NITRO);
    EXPECT_EQ(RaceSignals::_weaponUpgradeDisplayTimer, 32);
    EXPECT_FALSE(TrackItems::isCratePresent(Level::s_crates[crate]));

    stepObjects();
    EXPECT_EQ(countEffects(CEffectKinds::ITEM_PICKUP), 1);
}

TEST_F(Items, TheDrawFavoursTheBackAndNeverRepeats) {
    struct Case {
        int mode, position, roll, first, second;
    };
    constexpr int SINGLE = CLevelSettings::MODE_SINGLE;
    constexpr int TEAM = CLevelSettings::MODE_TEAM;
    constexpr Case CASES[] = {
        {SINGLE, 1, 4, CWeapons::NITRO, CWeapons::REPAIR},
        {SINGLE, 1, 5, CWeapons::LIMPET, CWeapons::REPAIR},
        {SINGLE, 1, 56, CWeapons::REPAIR, CWeapons::NITRO},
        {SINGLE, 4, 39, CWeapons::NITRO, CWeapons::HOMING_MISSILE},
        {SINGLE, 4, 40, CWeapons::HOMING_MISSILE, CWeapons::NITRO},
        {SINGLE, 4, 81, CWeapons::SPREAD_SHOT, CWeapons::HOMING_MISSILE},
        {SINGLE, 2, 19, CWeapons::NITRO, CWeapons::LIMPET},
        {SINGLE, 3, 20, CWeapons::LIMPET, CWeapons::SPREAD_SHOT},
        {SINGLE, 2, 68, CWeapons::SPREAD_SHOT, CWeapons::HOMING_MISSILE},
        {SINGLE, 2, 71, CWeapons::HOMING_MISSILE, CWeapons::NITRO},
        {SINGLE, 2, 81, CWeapons::REPAIR, CWeapons::SPREAD_SHOT},
        {TEAM, 2, 81, CWeapons::HOMING_BOMB, CWeapons::SPREAD_SHOT},
        {TEAM, 2, 84, CWeapons::REPAIR, CWeapons::SPREAD_SHOT},
    };

    for (const Case& draw : CASES) {
        start(draw.mode);
        player().racePosition = static_cast<std::int8_t>(draw.position);
        for (const int expected : {draw.first, draw.second}) {
            rigNextDraw(100, draw.roll);
            TrackItems::pickCrate(0);
            EXPECT_EQ(player().heldItem, expected) << "position " << draw.position << ", roll " << draw.roll;
        }
    }
}

TEST_F(Items, AShotCrateExplodesAndMayScatterTorpedoes) {
    const int crate = addCrate(26, 22);
    const Vector center = centerOfCell(26, 22);
    PhysicsObjects::createPhysicsObject(center.x, center.y, 0, 1.0_fx, CObjectKinds::TIMED_SHOT);
    rigNextDraw(5, 3);
    stepObjects();

    EXPECT_FALSE(TrackItems::isCratePresent(Level::s_crates[crate]));
    EXPECT_EQ(objectsOfKind(CObjectKinds::MINI_TORPEDO).size(), 5u);
    EXPECT_EQ(objectsOfKind(CObjectKinds::TIMED_SHOT).size(), 0u);
}

TEST_F(Items, ATouchedBarrelSetsOffItsNeighboursOneAfterAnother) {
    const auto standing = [] {
        std::vector<bool> states;
        for (const int barrel : Level::s_barrels) states.push_back(TrackItems::isBarrelStanding(barrel));
        return states;
    };
    start(CLevelSettings::MODE_TIME_ATTACK);
    player().acceleration = 0;
    for (const auto& [column, row] : {std::pair{20, 22}, {21, 23}, {22, 24}, {24, 24}})
        addBarrel(column, row);

    stepRace();
    EXPECT_EQ(player().health, Car::FULL_HEALTH - WeaponTuning(CWeapons::BARREL_BLAST).damage());
    EXPECT_THAT(standing(), ::testing::ElementsAre(false, true, true, true));
    stepRace(3);
    EXPECT_THAT(standing(), ::testing::ElementsAre(false, false, true, true));
    stepRace(10);
    EXPECT_THAT(standing(), ::testing::ElementsAre(false, false, false, true));
    EXPECT_EQ(TrackItems::itemState(Level::s_barrels[2]), TrackItems::BARREL_GONE);

    GameLogic::restartRace();
    EXPECT_THAT(standing(), ::testing::Each(true));
}

TEST_F(Items, UnseenComputerCarsPassThroughBarrels) {
    const int barrel = addBarrel(8, 40);
    setEverythingVisible(false);
    stepObjects();
    EXPECT_TRUE(TrackItems::isBarrelStanding(Level::s_barrels[barrel]));

    setEverythingVisible(true);
    stepObjects();
    EXPECT_FALSE(TrackItems::isBarrelStanding(Level::s_barrels[barrel]));
}

TEST_F(Items, ComeBackInTimeButNotBesideACar) {
    const int crate = addCrate(21, 22, TrackItems::CRATE_ABSENT);
    const auto spawnAt = [](int timer) {
        return GameLogic::updateItemSpawner(1, Level::s_crates, GameLogic::ANY_ABSENT_STATE,
                                            TrackItems::CRATE_PRESENT, timer, 3000);
    };
    EffectPool::s_timeDelta = 60;

    EXPECT_EQ(spawnAt(2940), 3000);
    EXPECT_EQ(spawnAt(3000), 0);
    EXPECT_FALSE(TrackItems::isCratePresent(Level::s_crates[crate]));

    place(0, {-32.0_fx, 0});
    EXPECT_EQ(spawnAt(3000), 0);
    EXPECT_TRUE(TrackItems::isCratePresent(Level::s_crates[crate]));
    EXPECT_EQ(countEffects(CEffectKinds::SPARKLE), 1);
    EXPECT_EQ(spawnAt(3000), 1500);
}

using Effects = Arena;

TEST_F(Effects, AppearOnlyInSight) {
    EXPECT_EQ(EffectSpawner::spawnEffect(HOME + Vector{20 * 32.0_fx, 0}, 0, CEffectKinds::SPARKLE), -1);
    EXPECT_EQ(EffectSpawner::spawnEffect(HOME + Vector{19 * 32.0_fx, 0}, 0, CEffectKinds::SPARKLE), 0);
    setEverythingVisible(false);
    EXPECT_EQ(EffectSpawner::spawnEffect(HOME, 0, CEffectKinds::SPARKLE), -1);
}

TEST_F(Effects, BurstsAreHalvedOverTheParticleBudget) {
    for (const int expected : {12, 24, 30}) {
        EffectSpawner::spawnEffect(HOME, 0, CEffectKinds::LARGE_EXPLOSION);
        EXPECT_EQ(EffectPool::s_numParticles, expected);
    }
    EffectPool::removeEffect(0);
    EXPECT_EQ(EffectPool::s_numParticles, 18);
}

TEST_F(Effects, OnlyALimpetGetsIntoAFullPoolAndDoesNotInheritACar) {
    while (EffectSpawner::spawnEffect(HOME, 0, CEffectKinds::SONAR_RING) != -1) {
    }
    car(2).attachedEffect = EffectPool::s_lastEffectIndex;

    EXPECT_EQ(EffectSpawner::spawnEffect(HOME, 0, CEffectKinds::LIMPET), EffectPool::EFFECT_CAPACITY - 1);
    EXPECT_EQ(EffectPool::s_numEffects, EffectPool::EFFECT_CAPACITY);
    EXPECT_EQ(car(2).attachedEffect, -1);
}

TEST_F(Effects, WheelsThrowDustBehindAndMoreInASlide) {
    player().speed = 2.0_fx;
    EffectSpawner::updateCarParticles(0, 0);
    ASSERT_EQ(countEffects(CEffectKinds::WHEEL_DUST), 2);
    EXPECT_NEAR(EffectPool::effectAt(0).x, HOME.x - 11.5_fx, 5.0_fx);
    EXPECT_NEAR(EffectPool::effectAt(0).param >> 8, 128, 20);

    player().driftAmount = player().driftLimit + 1;
    EffectSpawner::updateCarParticles(0, 0);
    EXPECT_EQ(countEffects(CEffectKinds::WHEEL_DUST), 2 + 4);

    ++player().body().age;
    EffectSpawner::updateCarParticles(0, 0);
    EXPECT_EQ(countEffects(CEffectKinds::WHEEL_DUST), 2 + 4);
}

}  // namespace
}  // namespace defaultpkg
