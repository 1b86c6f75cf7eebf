// The painters of the effects that are only to be looked at.

#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/model/EffectPool.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/screens/hud/EffectPainters.h"
#include "defaultpkg/screens/hud/ScreenPoint.h"

namespace defaultpkg {
namespace {

// First frames of the runs in `COutfits::SPARK`.
constexpr int FLAME_FRAMES = 0;   // two
constexpr int SPARK_FRAMES = 2;   // two
constexpr int PLASMA_FRAMES = 4;  // four

/// A weapon's cone, as angles of `outward` from its heading.
constexpr int CONE_FROM = 106;
constexpr int CONE_TO = 150;

struct SpeckColors {
    int fill, corners, center;
};
constexpr SpeckColors SMOKE_SPECK{0x756432, 0x424222, 0xDCCCCC};
constexpr SpeckColors WATER_SPECK{0x1480D4, 0x48C5FF, 0x73FAFF};

constexpr int SMOKE_COLOR = 0x808080;

/// A puff up to this size is a plain square.
constexpr int SMALL_PUFF = 5;

/// An effect, measured against the time that it has.
struct Life {
    const Effect& effect;
    int lifetime;

    Life(int slot, int milliseconds) : effect(EffectPool::effectAt(slot)), lifetime(milliseconds) {}

    bool isOver() const { return effect.age < 0 || effect.age > lifetime; }

    // Shares of the lifetime, 16.16.
    int spent() const { return FixedPoint::fraction(effect.age, lifetime); }
    int left() const { return 1.0_fx - spent(); }

    /// Falls from 1.0 to 0, fast at first.
    int fading() const { return FixedPoint::multiply(left(), left()); }

    Vector onScreen(int height, Vector offset = {}) const {
        return screenPointOf(Vector{effect.x, effect.y} + offset, height);
    }
};

int lifetimeOf(int kind) {
    return EffectPool::EFFECT_LIFETIME[kind];
}

int radiusOf(int explosionKind) {
    return EffectPool::EXPLOSION_RADIUS[explosionKind - 2];
}

int randomBelow(int bound) {
    return FixedPoint::getPositiveRandom(bound);
}

/// Anywhere in a square about the origin.
Vector scatter(int width) {
    return {randomBelow(width) - width / 2, randomBelow(width) - width / 2};
}

/// An offset on the track. Its angle is a quarter turn ahead of the heading in that direction.
Vector outward(int angle, int distance) {
    return {FixedPoint::sin(angle, distance), FixedPoint::cos(angle, distance)};
}

Vector doubled(Vector vector) {
    return vector + vector;
}

/// The direction of a particle of a burst, between two random angles.
int burstAngle(int fromSeed, int toSeed, int particle) {
    return VectorMath::lerp(fromSeed & 0xFF, toSeed & 0xFF, particle << 4) + 32 * particle;
}

/// `weight` goes across the cone as it runs from 0 to 255; a greater one falls outside.
int coneAngle(const Effect& effect, int weight) {
    const int heading = effect.param >> 16;
    return VectorMath::lerp(heading + CONE_FROM, heading + CONE_TO, weight);
}

void setTranslucent(const Reference<Graphics>& g, unsigned argb) {
    Drawing::setARGBColor(g, static_cast<int>(argb));
}

void paintSprite(const Reference<Graphics>& g, int outfit, Vector point, int frame) {
    Outfits::drawOutfit(g, outfit, point.x, point.y, frame);
}

void paintSpark(const Reference<Graphics>& g, Vector point) {
    paintSprite(g, COutfits::SPARK, point, SPARK_FRAMES + randomBelow(2));
}

void fillSquare(const Reference<Graphics>& g, Vector center, int size) {
    Drawing::fillRect(g, center.x - (size >> 1), center.y - (size >> 1), size, size);
}

void paintSpeck(const Reference<Graphics>& g, Vector center, int size, const SpeckColors& colors) {
    Drawing::setColor(g, colors.fill);
    fillSquare(g, center, size);
    if (size < 2) return;

    const int half = size >> 1;
    Drawing::setColor(g, colors.corners);
    for (const int dy : {-half, half})
        for (const int dx : {-half, half}) fillSquare(g, center + Vector{dx, dy}, 1);

    Drawing::setColor(g, colors.center);
    fillSquare(g, center, 1);
}

void paintPuff(const Reference<Graphics>& g, Vector center, int size, int fill, int outline) {
    if (size <= SMALL_PUFF) {
        Drawing::setColor(g, outline);
        return fillSquare(g, center, size);
    }

    const auto [left, top] = center - Vector{size >> 1, size >> 1};
    Drawing::setColor(g, fill);
    Drawing::fillEllipse(g, left, top, size, size);
    Drawing::setColor(g, outline);
    Drawing::drawEllipse(g, left, top, size, size);
}

/// Three crosses, each shorter and brighter than the last.
void paintSparkle(const Reference<Graphics>& g, Vector center, int size) {
    for (const unsigned color : {0x6044CCFFu, 0x80CCFFFFu, 0xA0FFFFFFu}) {
        setTranslucent(g, color);
        Drawing::drawHorizontalLine(g, center.x - 2 * size, center.y, center.x + 2 * size);
        Drawing::drawVerticalLine(g, center.x, center.y - 2 * size, center.y + 2 * size);
        size = 3 * size / 4;
    }
}

// Red and blue are blended together, in one word.
constexpr int RED_BLUE = 0xFF00FF;
constexpr int GREEN = 0x00FF00;

int nitroColor(int spent) {
    constexpr int YOUNG = 0x8000C0;
    constexpr int OLD = 0x220080;

    const int weight = FixedPoint::multiply(spent, 255);
    return ((YOUNG + (weight * (OLD - YOUNG) >> 8)) & RED_BLUE) | GREEN;
}

int halfwayToWhite(int nitro) {
    const int redBlue = nitro & RED_BLUE;
    return ((redBlue + ((RED_BLUE - redBlue) >> 1)) & RED_BLUE) | GREEN;
}

}  // namespace

bool EffectPainters::updateAndPaintSmokeTrail(const Reference<Graphics>& g, int slot) {
    const Life life(slot, lifetimeOf(CEffectKinds::SMOKE_TRAIL));
    if (life.isOver()) return true;

    paintSpeck(g, life.onScreen(2), FixedPoint::multiply(8, life.left()) + randomBelow(3), SMOKE_SPECK);
    return false;
}

bool EffectPainters::updateAndPaintExplosion(const Reference<Graphics>& g, int slot, int kind) {
    constexpr int SPARK_TIME = 300;

    const Life life(slot, lifetimeOf(kind));
    if (life.isOver()) return true;

    if (life.effect.age < SPARK_TIME) {
        const Vector center = life.onScreen(2);
        for (int sparks = 2 + randomBelow(3); sparks > 0; --sparks) paintSpark(g, center + scatter(32));
    }
    paintExplosionSmoke(g, slot, kind);
    paintExplosionFlames(g, slot, kind);
    return false;
}

void EffectPainters::paintExplosionSmoke(const Reference<Graphics>& g, int slot, int kind) {
    const Life life(slot, lifetimeOf(kind));
    const int seeds = life.effect.param;
    const int distance = FixedPoint::multiply(1.0_fx - life.fading(), radiusOf(kind));

    int size = FixedPoint::multiply(32, life.fading());
    if (kind == CEffectKinds::LARGE_EXPLOSION) size = size * 300 >> 8;

    for (int particle = 0; particle < life.effect.particleCount; ++particle) {
        const int angle = burstAngle(seeds >> 8, seeds, particle) + 120;
        paintPuff(g, life.onScreen(2, doubled(outward(angle, distance))), size, SMOKE_COLOR, 0x606060);
    }
}

void EffectPainters::paintExplosionFlames(const Reference<Graphics>& g, int slot, int kind) {
    const Life life(slot, lifetimeOf(kind) / 2);
    if (life.effect.age >= life.lifetime) return;

    const int seeds = life.effect.param;
    const int look = seeds & 0xFF0000;
    const int spread = 1.0_fx - life.fading();
    const int distance = FixedPoint::multiply(spread, radiusOf(kind));
    const int frame = look != 0 ? PLASMA_FRAMES + (Timing::tickNumber & 3)
                                : FLAME_FRAMES + (spread >= FixedPoint::fraction(2, 3) ? 1 : 0);

    for (int particle = 0; particle < life.effect.particleCount; ++particle) {
        const Vector point = life.onScreen(2, outward(burstAngle(seeds, seeds >> 8, particle), distance));
        if (look < Effect::SPREAD_SHOT_BLAST)
            paintSprite(g, COutfits::SPARK, point, frame);
        else
            paintSpeck(g, point, FixedPoint::multiply(16, life.fading()), WATER_SPECK);
    }
}

bool EffectPainters::updateAndPaintGayDust(const Reference<Graphics>& g, int slot) {
    const Life life(slot, lifetimeOf(CEffectKinds::SPARKLE));
    if (life.isOver()) return true;

    // Quirk: each sparkle shrinks the size for those after it too, so a distant cloud has few.
    int size = FixedPoint::sin(FixedPoint::multiply(255, life.left()), 4);
    for (int particle = 0; particle < life.effect.particleCount && size > 0; ++particle) {
        const Vector offset = scatter(16 * size);
        const Vector point = life.onScreen(2) + offset;
        const int nearness = FixedPoint::min(FixedPoint::abs(point.y - life.onScreen(3, offset).y), 16);

        size = size * nearness / 16;
        paintSparkle(g, point, size);
    }
    return false;
}

bool EffectPainters::updateAndPaintBubbleStream(const Reference<Graphics>& g, int slot, int kind) {
    constexpr int FRAME_COUNT = 4;
    constexpr int FULL_SCALE = 24;  // pixels to a unit of height

    const int param = EffectPool::effectAt(slot).param;
    const Life life(slot, lifetimeOf(kind) + (param & 0xFF));
    if (life.isOver()) return true;

    const Vector drift = outward(2 * (param >> 8 & 0xFF), 8 * life.spent());
    const Vector point = life.onScreen(1, drift);
    const int unitHeight = FixedPoint::abs(point.y - life.onScreen(2, drift).y);
    const int scale = FixedPoint::fraction(FixedPoint::min(unitHeight, FULL_SCALE), FULL_SCALE);
    const int rise = VectorMath::lerp(0, 22, FixedPoint::multiply(life.spent(), 255));

    Drawing::setColor(g, EffectPool::SURFACE_DUST_COLORS[kind - CEffectKinds::WHEEL_DUST]);
    paintSprite(g, COutfits::BUBBLE_SMALL, point - Vector{0, FixedPoint::multiply(scale, rise)},
                life.effect.age / (life.lifetime / FRAME_COUNT));
    return false;
}

bool EffectPainters::updateAndPaintNitro(const Reference<Graphics>& g, int slot) {
    const Life life(slot, lifetimeOf(CEffectKinds::NITRO_FLAME));
    if (life.isOver()) return true;

    const Vector center = life.onScreen(1);
    const int color = nitroColor(life.spent());
    const int size = FixedPoint::multiply(16, life.left()) + randomBelow(5);

    paintPuff(g, center, size, halfwayToWhite(color), color);
    if (size > SMALL_PUFF) paintSpark(g, center + scatter(16));
    return false;
}

bool EffectPainters::updateAndPaintItemPickup(const Reference<Graphics>& g, int slot) {
    const Life life(slot, lifetimeOf(CEffectKinds::ITEM_PICKUP));
    if (life.isOver()) return true;

    const int distance = FixedPoint::multiply(1.0_fx - life.fading(), 32.0_fx);
    const int size = FixedPoint::multiply(4, life.fading());
    for (int particle = 0; particle < life.effect.particleCount; ++particle) {
        const Vector point = life.onScreen(2, outward(32 * particle + randomBelow(16), distance));

        setTranslucent(g, 0x80FFFF42);
        Drawing::fillEllipse(g, point.x - 2 * size, point.y - 2 * size, 4 * size, 4 * size);
        setTranslucent(g, 0x80FFFFFF);
        fillSquare(g, point, 3 * size);
    }
    return false;
}

bool EffectPainters::updateAndPaintShotgun(const Reference<Graphics>& g, int slot) {
    constexpr int BUBBLE_LEAD = FixedPoint::fraction(400, 256);

    const Life life(slot, lifetimeOf(CEffectKinds::BUBBLE_STREAM));
    if (life.isOver()) return true;

    const int fading = FixedPoint::multiply(life.fading(), life.fading());
    const int distance = FixedPoint::multiply(1.0_fx - fading, radiusOf(CEffectKinds::LARGE_EXPLOSION));
    for (int pellet = 0; pellet < life.effect.particleCount; ++pellet) {
        const Vector offset = outward(coneAngle(life.effect, pellet << 6), distance);
        paintSprite(g, COutfits::BUBBLE_SMALL, life.onScreen(2, offset.scaled(BUBBLE_LEAD)), randomBelow(4));
        paintPuff(g, life.onScreen(2, offset), FixedPoint::multiply(32, fading), SMOKE_COLOR, 0x555555);

        const Vector flame = doubled(outward(coneAngle(life.effect, randomBelow(256)), distance));
        paintSprite(g, COutfits::SPARK, life.onScreen(2, flame), FLAME_FRAMES + randomBelow(2));
    }
    return false;
}

/// It is the first half of a bubble blast's flight.
bool EffectPainters::updateAndPaintMuzzleFlame(const Reference<Graphics>& g, int slot) {
    const Life life(slot, lifetimeOf(CEffectKinds::BUBBLE_STREAM));
    if (life.isOver() || life.effect.age > life.lifetime / 2) return true;

    const int distance =
        FixedPoint::multiply(1.0_fx - life.fading(), radiusOf(CEffectKinds::LARGE_EXPLOSION) / 2);
    for (int particle = 0; particle < life.effect.particleCount; ++particle)
        paintSpark(g, life.onScreen(2, doubled(outward(coneAngle(life.effect, randomBelow(256)), distance))));
    return false;
}

bool EffectPainters::updateAndPaintSonarBomb(const Reference<Graphics>& g, int slot) {
    constexpr int RING_COUNT = 3;

    const Life life(slot, lifetimeOf(CEffectKinds::BUBBLE_STREAM));
    if (life.isOver()) return true;

    const Vector center = life.onScreen(2);
    int height = VectorMath::lerpF(0, 128, FixedPoint::multiply(life.spent(), life.spent()));
    int width = 2 * height;
    int alpha = FixedPoint::multiply(255, life.left());
    for (int ring = 0; ring < RING_COUNT; ++ring) {
        const auto [left, top] = center - Vector{width >> 1, height >> 1};
        Drawing::setARGBColor(g, alpha << 24 | 0xFFFFFF);
        Drawing::drawEllipse(g, left, top, width, height);
        Drawing::drawEllipse(g, left + 1, top + 1, width - 1, height - 1);

        alpha /= 2;
        width = width * 224 >> 8;
        height = height * 224 >> 8;
    }
    return false;
}

}  // namespace defaultpkg
