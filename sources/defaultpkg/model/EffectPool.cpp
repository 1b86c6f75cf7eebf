#include "defaultpkg/model/EffectPool.h"

namespace defaultpkg {

void EffectPool::initStatics() {
    EFFECT_LIFETIME = arrayOf<int>({0, 400, 750, 900, 1300, 1000, 600, 400, 1000, 700});
    EXPLOSION_RADIUS = arrayOf<int>({16.0_fx, 32.0_fx, 64.0_fx});
    SURFACE_DUST_COLORS = arrayOf<int>({0xC0C0C2, 0x448822, 0x226611, 0x808070, 0x909080, 0x4480E0});

    s_effectList = nullptr;
    s_effectUseBuffer = makeArray<char>(EFFECT_CAPACITY);
    s_firstEffectIndex = -1;
    s_lastEffectIndex = -1;
    s_numEffects = 0;
    s_numParticles = 0;
    s_effectClock = 0;
    s_timeDelta = 0;

    s_bubbleOverlays = makeArray<int>(BUBBLE_CAPACITY);
    s_bubbleUsed = 0;
    s_numBubbles = 0;
}

void EffectPool::releaseStatics() {
    EFFECT_LIFETIME = nullptr;
    EXPLOSION_RADIUS = nullptr;
    SURFACE_DUST_COLORS = nullptr;
    s_effectList = nullptr;
    s_effectUseBuffer = nullptr;
    s_bubbleOverlays = nullptr;
}

void EffectPool::removeEffect(int slot) {
    s_numParticles -= effectAt(slot).particleCount;
    effectSlots().remove(slot);
}

void EffectPool::generateSetOfBubbleOverlays() {
    constexpr int SET_SIZE = 16;
    constexpr std::array SIZE_CLASS_ODDS = {0, 1, 1, 2, 2, 2};

    s_numBubbles = 0;
    s_bubbleUsed = 0;
    for (int bubble = 0; bubble < SET_SIZE; ++bubble) {
        const int highPlace = FixedPoint::getPositiveRandom(224);
        const int lowPlace = FixedPoint::getPositiveRandom(255);
        const int sizeClass = SIZE_CLASS_ODDS[FixedPoint::getPositiveRandom(SIZE_CLASS_ODDS.size())];

        s_bubbleOverlays[bubble] = sizeClass << 24 | highPlace << 16 | lowPlace;
        s_bubbleUsed |= 1 << bubble;
    }
}

}  // namespace defaultpkg
