#include "defaultpkg/screens/hud/EffectPainters.h"

#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/EffectPool.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/MathStuff.h"
#include "defaultpkg/race/Tuning.h"
#include "defaultpkg/screens/hud/ScreenPoint.h"

namespace defaultpkg {
namespace {

// A limpet counts its frames in the low byte of `param`.
constexpr int LIMPET_ARMING_FRAMES = 4;
constexpr int LIMPET_FUSE_FRAMES = 32;
constexpr int LIMPET_REACH = 32.0_fx;

Car* carrierOf(int slot) {
    for (const Reference<Car>& car : RaceState::activeCars())
        if (car->attachedEffect == slot) return car.get();
    return nullptr;
}

void stickToNearbyCar(int slot, Vector position) {
    for (const Reference<Car>& car : RaceState::activeCars()) {
        if (car->healthBars > 0 && (car->body().position() - position).isWithinBox(LIMPET_REACH)) {
            car->attachedEffect = slot;
            return;
        }
    }
}

}  // namespace

void EffectPainters::updateAndPaintEffects(const Reference<Graphics>& g) {
    const int now = Timing::getGlobalTime();
    EffectPool::s_timeDelta = FixedPoint::max(now - EffectPool::s_effectClock, 0);
    EffectPool::s_effectClock = now;

    for (int slot = EffectPool::s_firstEffectIndex; slot != -1;) {
        Effect& effect = EffectPool::effectAt(slot);
        effect.age = static_cast<std::int16_t>(effect.age + EffectPool::s_timeDelta);

        Car* carrier = carrierOf(slot);
        if (carrier) {
            effect.x = carrier->body().x;
            effect.y = carrier->body().y;
        }

        const bool isOver = updateAndPaintEffect(g, slot);

        // Only now: a limpet that blows up adds to the list.
        const int next = effect.next;
        if (isOver) {
            if (carrier) carrier->attachedEffect = -1;
            EffectPool::removeEffect(slot);
        }
        slot = next;
    }
}

bool EffectPainters::updateAndPaintEffect(const Reference<Graphics>& g, int slot) {
    switch (const int kind = EffectPool::effectAt(slot).kind) {
        case CEffectKinds::SMOKE_TRAIL: return updateAndPaintSmokeTrail(g, slot);
        case CEffectKinds::SMALL_EXPLOSION:
        case CEffectKinds::LARGE_EXPLOSION: return updateAndPaintExplosion(g, slot, kind);
        case CEffectKinds::SPARKLE: return updateAndPaintGayDust(g, slot);
        case CEffectKinds::WHEEL_DUST: return updateAndPaintBubbleStream(g, slot, kind);
        case CEffectKinds::NITRO_FLAME: return updateAndPaintNitro(g, slot);
        case CEffectKinds::ITEM_PICKUP: return updateAndPaintItemPickup(g, slot);
        case CEffectKinds::BUBBLE_STREAM: return updateAndPaintShotgun(g, slot);
        case CEffectKinds::LIMPET: return updateAndPaintLimpet(g, slot);
        case CEffectKinds::SONAR_RING: return updateAndPaintSonarBomb(g, slot);
        case CEffectKinds::MUZZLE_FLAME: return updateAndPaintMuzzleFlame(g, slot);
        default: return true;
    }
}

bool EffectPainters::updateAndPaintLimpet(const Reference<Graphics>& g, int slot) {
    Effect& limpet = EffectPool::effectAt(slot);
    const Vector position{limpet.x, limpet.y};

    if ((limpet.param & 0xFF) >= LIMPET_FUSE_FRAMES) {
        // Quirk: nothing sets the owner, so every limpet is the player's.
        const int owner = limpet.param >> 16 & 3;
        const WeaponTuning tuning(CWeapons::LIMPET);
        MathStuff::explode(limpet.x, limpet.y, tuning.blastRadius(), tuning.damage(), CWeapons::LIMPET, owner,
                           -1);
        return true;
    }

    if (ViewHandler::_currentView == CViews::GAME) ++limpet.param;
    const int frames = limpet.param & 0xFF;

    const Vector point = screenPointOf(position, 2);
    Outfits::drawOutfit(g, COutfits::LIMPET, point.x, point.y, frames / 2 % 5);

    if (frames >= LIMPET_ARMING_FRAMES && !carrierOf(slot)) stickToNearbyCar(slot, position);
    return false;
}

}  // namespace defaultpkg
