#include "defaultpkg/screens/hud/BubbleOverlays.h"

#include <bit>

#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/model/EffectPool.h"
#include "defaultpkg/model/VectorMath.h"

namespace defaultpkg {

void BubbleOverlays::paintBubbleOverlays(const Reference<Graphics>& g) {
    constexpr int MARGIN = 26;
    constexpr int WOBBLE = 16;

    for (int slot = 0; slot < EffectPool::BUBBLE_CAPACITY; ++slot) {
        if ((EffectPool::s_bubbleUsed >> slot & 1) == 0) continue;

        int& bubble = EffectPool::s_bubbleOverlays[slot];
        const int sizeClass = bubble >> 24;
        const int progress = bubble >> 16 & 0xFF;

        const int x = VectorMath::lerp(0, SCREEN_WIDTH, bubble & 0xFF) +
                      FixedPoint::sin(2 * (sizeClass + 1) * progress, WOBBLE);
        const int y = VectorMath::lerp(SCREEN_HEIGHT + MARGIN, -MARGIN, progress);
        Outfits::drawOutfit(g, COutfits::BUBBLE_OVERLAY, x, y, sizeClass);

        const int rise = 2 * (3 - sizeClass);
        if (progress + rise <= 0xFF) {
            bubble += rise << 16;
        } else {
            EffectPool::s_bubbleUsed &= ~(1 << slot);
            --EffectPool::s_numBubbles;
        }
    }
}

void BubbleOverlays::releaseBubble() {
    constexpr int SIZE_CLASS_ODDS[] = {0, 1, 1, 2, 2, 2};

    const int slot = std::countr_one(static_cast<unsigned>(EffectPool::s_bubbleUsed));
    if (slot == EffectPool::BUBBLE_CAPACITY) return;

    const int across = FixedPoint::getPositiveRandom(255);
    const int sizeClass = SIZE_CLASS_ODDS[FixedPoint::getPositiveRandom(std::ssize(SIZE_CLASS_ODDS))];
    EffectPool::s_bubbleOverlays[slot] = sizeClass << 24 | across;
    EffectPool::s_bubbleUsed |= 1 << slot;
    ++EffectPool::s_numBubbles;
}

}  // namespace defaultpkg
