// Ages and paints the 2D effects of a race.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

/// No particle has a state: a look follows from the effect's age, its `param` and fresh random numbers.
/// Effects age on the application clock, so they play out behind the pause menu.
class EffectPainters {
public:
    /// Once a painted frame. It removes the effects that are over.
    static void updateAndPaintEffects(const Reference<Graphics>& g);

    // These take the effect's slot, and answer whether it is over.
    static bool updateAndPaintSmokeTrail(const Reference<Graphics>& g, int slot);
    static bool updateAndPaintExplosion(const Reference<Graphics>& g, int slot, int kind);
    static bool updateAndPaintGayDust(const Reference<Graphics>& g, int slot);  ///< a cloud of sparkles
    static bool updateAndPaintBubbleStream(const Reference<Graphics>& g, int slot, int kind);  ///< wheel dust
    static bool updateAndPaintNitro(const Reference<Graphics>& g, int slot);
    static bool updateAndPaintItemPickup(const Reference<Graphics>& g, int slot);
    static bool updateAndPaintShotgun(const Reference<Graphics>& g, int slot);  ///< the bubble blast
    static bool updateAndPaintMuzzleFlame(const Reference<Graphics>& g, int slot);
    static bool updateAndPaintSonarBomb(const Reference<Graphics>& g, int slot);

    /// A weapon rather than a look: it sticks to a car that comes near, and its fuse burns in painted frames.
    static bool updateAndPaintLimpet(const Reference<Graphics>& g, int slot);

protected:
    static void initStatics() {}
    static void releaseStatics() {}

private:
    static bool updateAndPaintEffect(const Reference<Graphics>& g, int slot);
    static void paintExplosionSmoke(const Reference<Graphics>& g, int slot, int kind);
    static void paintExplosionFlames(const Reference<Graphics>& g, int slot, int kind);
};

}  // namespace defaultpkg
