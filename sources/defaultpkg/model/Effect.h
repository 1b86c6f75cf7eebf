// A short-lived 2D effect. The race creates it; its painter ages and removes it.
#pragma once

#include <cstdint>

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"
#include "defaultpkg/constants/CEffectKinds.h"
#include "defaultpkg/model/Vector.h"

namespace defaultpkg {

class Effect final : public Identified<Effect, 0x7000005C>, public ClassState<Effect> {
public:
    /// Bits of an explosion's `param` that give it its weapon's look.
    static constexpr int HOMING_BOMB_BLAST = 0x10000;
    static constexpr int SPREAD_SHOT_BLAST = 0x20000;

    int x = 0;  ///< 16.16, on the track plane
    int y = 0;
    std::int8_t kind = 0;  ///< of `CEffectKinds`
    int scale = 0;

    /// Mostly a seed in the low 16 bits; a bubble stream and a muzzle flame have their heading above it.
    /// Wheel dust has half its heading in bits 8 to 15, and extra milliseconds of life below.
    int param = 0;

    std::int16_t age = 0;   ///< milliseconds
    std::int16_t next = 0;  ///< neighbours in the list of live effects, or -1
    std::int16_t prev = 0;
    std::int16_t particleCount = 0;

    void clear() {
        *this = Effect();
        scale = 1.0_fx;
        next = prev = -1;
    }
};

}  // namespace defaultpkg
