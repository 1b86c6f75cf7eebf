#include "defaultpkg/race/Targeting.h"
#include "defaultpkg/race/Weapons.h"
#include "tests/race/Arena.h"

namespace defaultpkg {
namespace {

using ::testing::SizeIs;

struct Firing : Arena {
    static void fire(Car& shooter, int weapon) {
        shooter.weaponId = weapon;
        shooter.weaponReloadTicks = 0;
        pullTrigger(shooter);
    }

    static void pullTrigger(Car& shooter) {
        shooter.inputFlags = CCarInput::FIRE;
        Weapons::updateCarWeapons();
        shooter.inputFlags = 0;
    }

    static void stepUntilNothingFlies() {
        for (int tick = 0; tick < 1000 && ObjectPool::s_numPhysicsObjects > RaceState::s_numActiveCars;
             ++tick)
            stepObjects();
        ASSERT_EQ(ObjectPool::s_numPhysicsObjects, RaceState::s_numActiveCars);
    }

    static int healthAfter(int weapon) {
        return std::max(Car::FULL_HEALTH - WeaponTuning(weapon).damage(), 0);
    }
};

TEST_F(Firing, EachLauncherSendsItsOwnProjectiles) {
    struct Case {
        int weapon, kind;
        std::size_t count;
        int speed, target;
    };
    constexpr Case CASES[] = {
        {CWeapons::SINGLE_SHOT, CObjectKinds::SINGLE_SHOT, 1, 8.0_fx, 1},
        {CWeapons::SPREAD_SHOT, CObjectKinds::SPREAD_SHOT, 3, 8.0_fx, -1},
        {CWeapons::TIMED_SHOT, CObjectKinds::TIMED_SHOT, 1, 8.0_fx, 1},
        {CWeapons::BOUNCING_BOMB, CObjectKinds::BOUNCING_BOMB, 1, 7.0_fx, 1},
        {CWeapons::MINE, CObjectKinds::MINE, 1, 1.0_fx, -1},
        {CWeapons::HOMING_MISSILE, CObjectKinds::HOMING_MISSILE, 1, 8.0_fx, 1},
        {CWeapons::HOMING_SALVO, CObjectKinds::SALVO_MISSILE, 3, 8.0_fx, 1},
        {CWeapons::HOMING_BOMB, CObjectKinds::HOMING_BOMB, 1, 8.0_fx, 1},
    };

    for (const Case& expected : CASES) {
        SCOPED_TRACE(expected.weapon);
        start(CLevelSettings::MODE_SINGLE);
        place(1, {200.0_fx, 0});
        player().speed = 2.0_fx;
        fire(player(), expected.weapon);

        const bool isMine = expected.weapon == CWeapons::MINE;
        const auto shots = objectsOfKind(expected.kind);
        ASSERT_THAT(shots, SizeIs(expected.count));
        EXPECT_EQ(shots[0]->position(), (HOME + Vector{isMine ? -37.5_fx : 37.5_fx, 0}));
        EXPECT_NEAR(VectorMath::norm(shots[0]->velocity()), expected.speed, 0.01_fx);
        EXPECT_EQ(shots[0]->target, expected.target);
        EXPECT_EQ(shots[0]->owner, 0);
        EXPECT_EQ(countEffects(CEffectKinds::MUZZLE_FLAME), isMine ? 0 : 1);
        EXPECT_EQ(player().weaponReloadTicks, WeaponTuning(expected.weapon).reloadTicks());
        EXPECT_EQ(player().body().vx<0, WeaponTuning(expected.weapon).recoil()> 0);
        stepUntilNothingFlies();
    }
}

TEST_F(Firing, ShotsHurtTheCarTheyAreAimedAt) {
    for (const int weapon : {CWeapons::SINGLE_SHOT, CWeapons::SPREAD_SHOT, CWeapons::TIMED_SHOT,
                             CWeapons::HOMING_MISSILE, CWeapons::HOMING_SALVO}) {
        SCOPED_TRACE(weapon);
        start(CLevelSettings::MODE_SINGLE);
        place(1, {220.0_fx, 40.0_fx});
        fire(player(), weapon);
        stepUntilNothingFlies();

        EXPECT_LE(car(1).health, healthAfter(weapon));
        EXPECT_EQ(car(1).spawnTicks, 0);
        EXPECT_EQ(player().health, Car::FULL_HEALTH);
    }
}

TEST_F(Firing, AimGoesToTheNearestEnemyInTheArc) {
    const auto aimed = [] { return Targeting::getNearestEnemyCarWithinFiringArea(0); };
    start(CLevelSettings::MODE_TEAM);
    player().weaponId = CWeapons::SINGLE_SHOT;
    place(1, {50.0_fx, 0});
    place(2, {320.0_fx, 0});
    place(3, {-100.0_fx, 0});
    EXPECT_EQ(aimed(), -1) << "a mate, a car out of range and one behind";

    player().weaponId = CWeapons::MINE;
    EXPECT_EQ(aimed(), 3);
    give(player(), CWeapons::SPREAD_SHOT);
    EXPECT_EQ(aimed(), -1) << "an item aims ahead";

    place(2, {100.0_fx, 100.0_fx});
    place(3, {100.0_fx, -100.0_fx});
    EXPECT_EQ(aimed(), 2);
    EXPECT_EQ(player().aimAngle(), 448);
    car(2).health = 0;
    EXPECT_EQ(aimed(), 3);
}

TEST_F(Firing, ComputerCarsNeedATargetAndTheLeadersShotsFlyStraight) {
    fire(car(1), CWeapons::SINGLE_SHOT);
    EXPECT_THAT(objectsOfKind(CObjectKinds::SINGLE_SHOT), SizeIs(0));

    place(1, {-200.0_fx, 0});
    car(1).racePosition = 1;
    fire(car(1), CWeapons::SINGLE_SHOT);
    ASSERT_THAT(objectsOfKind(CObjectKinds::SINGLE_SHOT), SizeIs(1));
    EXPECT_EQ(objectsOfKind(CObjectKinds::SINGLE_SHOT)[0]->target, -1);
}

TEST_F(Firing, AMissileSeeksTheCarAheadInTheRaceOrFliesStraight) {
    fire(player(), CWeapons::HOMING_MISSILE);
    const Entity& seeker = *objectsOfKind(CObjectKinds::HOMING_MISSILE).at(0);
    ASSERT_EQ(seeker.target, 1);
    stepObjects(2);
    EXPECT_EQ(seeker.headingAngle(), 512 - 2 * 16);

    start(CLevelSettings::MODE_TIME_ATTACK);
    fire(player(), CWeapons::HOMING_MISSILE);
    stepObjects(5);
    EXPECT_EQ(objectsOfKind(CObjectKinds::HOMING_MISSILE).at(0)->y, HOME.y);
}

TEST_F(Firing, ABombBouncesOverAWallAndBurstsIntoTorpedoes) {
    addWall(23, 10, 23, 30);
    fire(player(), CWeapons::BOUNCING_BOMB);
    const Entity& bomb = *objectsOfKind(CObjectKinds::BOUNCING_BOMB).at(0);

    stepObjects(8);
    EXPECT_GT(bomb.x, centerOfCell(23, 0).x);
    EXPECT_EQ(bomb.bounceTick, 0);
    EXPECT_EQ(bomb.bouncePeriod, 7 * 0xB333);

    stepObjects(WeaponTuning(CWeapons::BOUNCING_BOMB).lifetimeMs() / Timing::tickInterval - 8);
    ASSERT_EQ(bomb.kind, CObjectKinds::BOUNCING_BOMB);
    stepObjects();

    const auto torpedoes = objectsOfKind(CObjectKinds::MINI_TORPEDO);
    ASSERT_THAT(torpedoes, SizeIs(5));
    EXPECT_EQ(torpedoes[0]->age, 1) << "they move in the tick of their launch";
    EXPECT_EQ(torpedoes[4]->owner, 0);
    EXPECT_EQ((torpedoes[1]->heading - torpedoes[0]->heading) & 0xFF, 51);
}

TEST_F(Firing, AMineSparesItsOwnerOnlyAtFirst) {
    fire(player(), CWeapons::MINE);
    place(0, {-37.5_fx, 0});
    stepObjects(10);
    EXPECT_EQ(player().health, Car::FULL_HEALTH);

    stepObjects();
    EXPECT_EQ(player().health, healthAfter(CWeapons::MINE));
    EXPECT_THAT(objectsOfKind(CObjectKinds::MINE), SizeIs(0));
}

TEST_F(Firing, ABubbleBlastHitsOneCarOrElseEveryItemInItsCone) {
    const int barrel = addBarrel(22, 21);
    const int crate = addCrate(22, 23);
    const int behind = addBarrel(18, 22);
    place(1, {60.0_fx, 0});
    place(2, {90.0_fx, 0});

    fire(player(), CWeapons::BUBBLE_BLAST);
    EXPECT_EQ(car(1).health, Car::FULL_HEALTH);
    EXPECT_EQ(car(2).health, healthAfter(CWeapons::BUBBLE_BLAST));
    EXPECT_TRUE(TrackItems::isBarrelStanding(Level::s_barrels[barrel]));
    EXPECT_EQ(EffectPool::effectAt(player().attachedEffect).kind, CEffectKinds::BUBBLE_STREAM);

    place(1, {0, 200.0_fx});
    place(2, {97.0_fx, 0});
    fire(player(), CWeapons::BUBBLE_BLAST);
    EXPECT_FALSE(TrackItems::isBarrelStanding(Level::s_barrels[barrel]));
    EXPECT_FALSE(TrackItems::isCratePresent(Level::s_crates[crate]));
    EXPECT_TRUE(TrackItems::isBarrelStanding(Level::s_barrels[behind]));
}

TEST_F(Firing, ASonarBombHurtsAllRoundButNotItsOwnCarNorAtItsRim) {
    place(1, {-100.0_fx, 0});
    place(2, {0, 100.0_fx});
    place(3, {110.0_fx, 0});
    fire(player(), CWeapons::SONAR_BOMB);

    EXPECT_EQ(player().health, Car::FULL_HEALTH);
    EXPECT_EQ(car(1).health, healthAfter(CWeapons::SONAR_BOMB));
    EXPECT_EQ(car(2).health, healthAfter(CWeapons::SONAR_BOMB));
    EXPECT_EQ(car(3).health, Car::FULL_HEALTH);
    EXPECT_EQ(EffectPool::s_numEffects, 1);
    EXPECT_EQ(countEffects(CEffectKinds::SONAR_RING), 1);
}

TEST_F(Firing, TheTeamBombSeeksTheMateAndNeverTakesBarsAway) {
    start(CLevelSettings::MODE_TEAM);
    place(2, {150.0_fx, 0});
    give(player(), CWeapons::HOMING_BOMB);
    pullTrigger(player());
    EXPECT_EQ(objectsOfKind(CObjectKinds::HOMING_BOMB).at(0)->target, 1);

    place(1, {10.0_fx, 0});
    car(1).healthBars = 2;
    car(1).health = player().health = 5;
    MathStuff::explode(HOME.x, HOME.y, 90.0_fx, -1, CWeapons::HOMING_BOMB, 0, -1);
    EXPECT_EQ(car(1).healthBars, 4);
    EXPECT_EQ(car(1).health, Car::FULL_HEALTH);
    EXPECT_EQ(player().healthBars, 5);

    // Any other healing blast only adds its amount, within the bar.
    for (const auto& [before, after] : {std::pair(5, 15), {45, Car::FULL_HEALTH}}) {
        car(1).health = before;
        car(1).healFlashTicks = 0;
        MathStuff::explode(HOME.x, HOME.y, 90.0_fx, -10, CWeapons::MINE, 0, -1);
        EXPECT_EQ(std::tuple(car(1).health, car(1).healthBars), std::tuple(after, 4)) << before;
        EXPECT_GT(car(1).healFlashTicks, 0);
    }
}

TEST_F(Firing, AnItemTakesThePlaceOfTheWeaponUntilItIsUsed) {
    Career::playerShopItems[CItem::FAST_RELOAD] = 1;
    const int reload = WeaponTuning(CWeapons::SINGLE_SHOT).reloadTicks() * 2 / 3;
    player().health = player().healthBars = 1;

    give(player(), CWeapons::REPAIR);
    fire(player(), CWeapons::SINGLE_SHOT);
    EXPECT_EQ(player().healthBars, 5);
    EXPECT_EQ(player().health, Car::FULL_HEALTH);
    EXPECT_EQ(player().weaponReloadTicks, reload);

    give(player(), CWeapons::LIMPET);
    fire(player(), CWeapons::SINGLE_SHOT);
    EXPECT_EQ(countEffects(CEffectKinds::LIMPET), 1);
    EXPECT_EQ(player().attachedEffect, -1);

    give(player(), CWeapons::SPREAD_SHOT);
    fire(player(), CWeapons::SINGLE_SHOT);
    EXPECT_EQ(player().heldItem, CWeapons::NONE);
    EXPECT_EQ(ObjectPool::s_numPhysicsObjects, 4 + 3);

    for (int tick = 1; tick < reload; ++tick) pullTrigger(player());
    EXPECT_THAT(objectsOfKind(CObjectKinds::SINGLE_SHOT), SizeIs(0));
    pullTrigger(player());
    EXPECT_THAT(objectsOfKind(CObjectKinds::SINGLE_SHOT), SizeIs(1));
}

TEST_F(Firing, ABlastHighUpIsWeaker) {
    PhysicsObjects::detonateWeapon(HOME.x, HOME.y, 17.0_fx, CWeapons::MINE, -1);
    EXPECT_EQ(player().health, Car::FULL_HEALTH - WeaponTuning(CWeapons::MINE).damage() / 4);
}

TEST_F(Firing, ShotsEndAtAWallOrOffTheMap) {
    addWall(30, 10, 30, 30);
    fire(player(), CWeapons::SINGLE_SHOT);
    stepUntilNothingFlies();
    EXPECT_EQ(countEffects(CEffectKinds::SMALL_EXPLOSION), 1);
    EXPECT_GT(countEffects(CEffectKinds::SMOKE_TRAIL), 0);

    // Fast enough to jump the border cells.
    for (const int heading : {128, 256, 384})
        PhysicsObjects::createPhysicsObject(HOME.x, HOME.y, heading, 200.0_fx, CObjectKinds::SINGLE_SHOT);
    stepUntilNothingFlies();
    EXPECT_EQ(countEffects(CEffectKinds::SMALL_EXPLOSION), 1);
}

TEST_F(Firing, AFullPoolSwallowsAShotWithoutRecoil) {
    while (PhysicsObjects::createPhysicsObject(HOME.x, 0, 0, 0, CObjectKinds::MINE) != -1) {
    }
    fire(player(), CWeapons::BOUNCING_BOMB);

    EXPECT_EQ(ObjectPool::s_numPhysicsObjects, ObjectPool::OBJECT_CAPACITY);
    EXPECT_EQ(player().body().velocity(), Vector{});
    EXPECT_EQ(countEffects(CEffectKinds::MUZZLE_FLAME), 1);
}

}  // namespace
}  // namespace defaultpkg
