#include "defaultpkg/race/EffectSpawner.h"

#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/world/ChaseCamera.h"
#include "defaultpkg/world/TrackVisibility.h"

namespace defaultpkg {

namespace {

constexpr int SIGHT_CELLS = 20;

/// With this many particles alive, new bursts get half as many.
constexpr int PARTICLE_BUDGET = 20;

enum class Param { None, Seed, SeedAndAngle, Dust };

struct Recipe {
    Param param;
    int particles;
    bool isBurst = false;
};

constexpr std::array<Recipe, CEffectKinds::COUNT> RECIPES = {{
    {Param::None, 0},          // none
    {Param::Seed, 1},          // smoke trail
    {Param::Seed, 12, true},   // unpainted
    {Param::Seed, 12, true},   // small explosion
    {Param::Seed, 12, true},   // large explosion
    {Param::Seed, 16, true},   // sparkle
    {Param::Dust, 1},          // wheel dust
    {Param::Seed, 1},          // nitro flame
    {Param::Seed, 16, true},   // item pick-up
    {Param::SeedAndAngle, 6},  // bubble stream
    {Param::None, 1},          // limpet
    {Param::None, 1},          // sonar ring
    {Param::SeedAndAngle, 3},  // muzzle flame
}};

int randomBelow(int bound) {
    return FixedPoint::getPositiveRandom(bound);
}

/// Evenly spread about 0.
int scatter(int width) {
    return randomBelow(width) - width / 2;
}

bool isInSight(Vector point) {
    const Vector cell = cellOf(point);
    if (!TrackVisibility::isVisible(cell.x, cell.y)) return false;

    const auto [columns, rows] =
        cellOf({ChaseCamera::_eyeGameCoords_x, ChaseCamera::_eyeGameCoords_y}) - cell;
    return columns * columns + rows * rows < SIGHT_CELLS * SIGHT_CELLS;
}

void evictNewestEffect() {
    const int newest = EffectPool::s_lastEffectIndex;
    for (const Reference<Car>& car : RaceState::s_cars)
        if (car->attachedEffect == newest) car->attachedEffect = -1;

    EffectPool::removeEffect(newest);
}

int drawParam(Param param, int angle) {
    constexpr int SEEDS = 0xFFFF;

    switch (param) {
        case Param::Seed: return randomBelow(SEEDS);
        case Param::SeedAndAngle: return randomBelow(SEEDS) + (angle << 16);
        case Param::Dust: {
            const int halfAngle = (angle + scatter(48)) / 2;
            return (halfAngle & 0xFF) << 8 | randomBelow(100);
        }
        case Param::None: break;
    }
    return 0;
}

int wheelJitter() {
    return FixedPoint::fraction(randomBelow(132), 100) - FixedPoint::fraction(2, 3);
}

/// Straight back, or to the side while the car slides.
int dustAngle(const Car& car, int back) {
    if (car.driftAmount == 0) return back + scatter(32);
    return car.driftAmount < 0 ? back - randomBelow(64) : back + randomBelow(64);
}

void throwDust(const Car& car, const Entity& body, int back) {
    constexpr Vector LEFT_WHEEL{11.5_fx, 7.0_fx};
    constexpr Vector RIGHT_WHEEL{11.5_fx, -7.0_fx};

    const int puffs = FixedPoint::abs(car.driftAmount) > car.driftLimit / 2 ? 2 : 1;
    for (int puff = 0; puff < puffs; ++puff) {
        const Vector jitter{wheelJitter(), wheelJitter()};
        const int angle = dustAngle(car, back) & FixedPoint::ANGLE_MASK;
        EffectSpawner::spawnEffect(body.position() + LEFT_WHEEL.rotated(back) + jitter, angle,
                                   CEffectKinds::WHEEL_DUST);
        EffectSpawner::spawnEffect(body.position() + RIGHT_WHEEL.rotated(back) - jitter, angle,
                                   CEffectKinds::WHEEL_DUST);
    }
}

void throwFlames(const Car& car, const Entity& body, int back) {
    constexpr int PLAYER_FLAMES = 3;
    constexpr int FLAME_SPREAD = 20.0_fx;

    const Vector exhaust = Vector{10.0_fx, 0}.rotated(back);
    if (!car.isPlayer()) {
        EffectSpawner::spawnEffect(body.position() + exhaust, back, CEffectKinds::NITRO_FLAME);
        return;
    }

    for (int flame = 0; flame < PLAYER_FLAMES; ++flame) {
        const Vector offset{scatter(FLAME_SPREAD), randomBelow(FLAME_SPREAD)};
        EffectSpawner::spawnEffect(body.position() + exhaust / 2 + offset, back, CEffectKinds::NITRO_FLAME);
    }
}

}  // namespace

void EffectSpawner::initGameEffects() {
    EffectPool::effectSlots().reset();
    EffectPool::s_effectClock = Timing::_clock->getTime();
    EffectPool::s_timeDelta = 0;
    EffectPool::s_numParticles = 0;
}

int EffectSpawner::spawnEffect(int x, int y, int angle, int kind) {
    if (!isInSight({x, y})) return -1;

    // A limpet is a weapon, so it must not fail for want of room.
    if (kind == CEffectKinds::LIMPET && EffectPool::s_numEffects == EffectPool::EFFECT_CAPACITY)
        evictNewestEffect();
    const int slot = EffectPool::effectSlots().append();
    if (slot == -1) return -1;

    const Recipe& recipe = RECIPES.at(kind);
    const bool isRationed = recipe.isBurst && EffectPool::s_numParticles >= PARTICLE_BUDGET;

    Effect& effect = EffectPool::effectAt(slot);
    effect.kind = static_cast<std::int8_t>(kind);
    effect.param = drawParam(recipe.param, angle);
    effect.x = kind == CEffectKinds::WHEEL_DUST ? x + scatter(8.0_fx) : x;
    effect.y = kind == CEffectKinds::WHEEL_DUST ? y + scatter(8.0_fx) : y;
    effect.particleCount = static_cast<std::int16_t>(isRationed ? recipe.particles / 2 : recipe.particles);

    EffectPool::s_numParticles += effect.particleCount;
    return slot;
}

void EffectSpawner::updateCarParticles(int carIndex, int objectIndex) {
    const Car& car = RaceState::carAt(carIndex);
    const Entity& body = ObjectPool::objectAt(objectIndex);
    const int back = (body.headingAngle() - FixedPoint::HALF_TURN) & FixedPoint::ANGLE_MASK;

    if (car.nitroTicks > 0)
        throwFlames(car, body, back);
    else if (car.speed > SURFACE_PARTICLE_EMIT_SPEED && (carIndex + body.age) % 2 == 0)
        throwDust(car, body, back);
}

}  // namespace defaultpkg
