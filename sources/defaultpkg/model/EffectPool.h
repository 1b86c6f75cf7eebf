// The live 2D effects, which the race adds to and the painters take from, and the rising bubbles.
#pragma once

#include "defaultpkg/model/Effect.h"
#include "defaultpkg/model/SlotList.h"

namespace defaultpkg {

class EffectPool {
public:
    static constexpr int EFFECT_CAPACITY = 96;
    static constexpr int BUBBLE_CAPACITY = 32;
    static constexpr int EFFECT_TYPE_SMALL_EXPLOSION = CEffectKinds::SMALL_EXPLOSION;
    static constexpr int EFFECT_TYPE_LARGE_EXPLOSION = CEffectKinds::LARGE_EXPLOSION;

    static inline ArrayReference<int> EFFECT_LIFETIME;      ///< milliseconds, by kind up to the bubble stream
    static inline ArrayReference<int> EXPLOSION_RADIUS;     ///< 16.16, by size
    static inline ArrayReference<int> SURFACE_DUST_COLORS;  ///< by material

    static inline ArrayReference<Reference<Effect>> s_effectList;  ///< null until the first race
    static inline ArrayReference<char> s_effectUseBuffer;
    static inline int s_firstEffectIndex = -1;
    static inline int s_lastEffectIndex = -1;
    static inline int s_numEffects = 0;
    static inline int s_numParticles = 0;  ///< of all live effects together

    /// When the effects were last painted, and the milliseconds since the frame before that.
    static inline int s_effectClock = 0;
    static inline int s_timeDelta = 0;

    /// A bubble has its size class in bits 24 and 25, and its place in bits 16 to 23 and 0 to 7.
    static inline ArrayReference<int> s_bubbleOverlays;
    static inline int s_bubbleUsed = 0;  ///< a bit for each entry
    static inline int s_numBubbles = 0;

    static Effect& effectAt(int slot) { return *s_effectList[slot]; }
    static void zapEffect(int slot) { effectSlots().zap(slot); }
    static void removeEffect(int slot);

    /// Fills the screen with sixteen fresh bubbles.
    static void generateSetOfBubbleOverlays();

    static SlotList<Effect> effectSlots() {
        return {s_effectList, s_effectUseBuffer, s_firstEffectIndex, s_lastEffectIndex, s_numEffects};
    }

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
