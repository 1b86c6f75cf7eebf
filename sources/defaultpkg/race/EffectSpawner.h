// Starts the 2D effects of a race.
#pragma once

#include "defaultpkg/model/EffectPool.h"

namespace defaultpkg {

class EffectSpawner {
public:
    /// Above this speed wheels throw dust.
    static constexpr int SURFACE_PARTICLE_EMIT_SPEED = 1.6_fx;

    /// Empties the pool for a new race.
    static void initGameEffects();

    /// The slot, or -1 for an effect that is out of sight or finds the pool full.
    static int spawnEffect(int x, int y, int angle, int kind);

    static int spawnEffect(Vector point, int angle, int kind) {
        return spawnEffect(point.x, point.y, angle, kind);
    }

    /// Wheel dust and nitro flames, once a tick.
    static void updateCarParticles(int carIndex, int objectIndex);

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
