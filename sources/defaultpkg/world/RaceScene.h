// Builds, renders and releases the 3D world of a race.
#pragma once

#include "defaultpkg/base/Runtime.h"
#include "javax/microedition/m3g/Background.h"

namespace defaultpkg {

class RaceScene {
public:
    /// The stages of `init3d`, in order.
    enum Stage { STAGE_SKY, STAGE_TRACK, STAGE_VEHICLES, STAGE_PROPS, STAGE_CAMERA };

    // In 16ths of the distances at which the fog begins and is full.
    static constexpr float FOG_NEAR = 2.55F;
    static constexpr float FOG_FAR = 2.8F;

    static inline bool _isFirstFrame = false;

    /// A stepwise stage is run until it answers true. Every other stage is run once, and answers false.
    static bool init3d(int stage);
    static bool isStepwise(int stage) { return stage == STAGE_TRACK || stage == STAGE_PROPS; }

    /// Safe at any time.
    static void clean3d();

    static void renderWorld(const Reference<Graphics>& g);

protected:
    static void initStatics() { _isFirstFrame = false; }
    static void releaseStatics() { _gameBackground = nullptr; }

private:
    static void initSky();

    static inline Reference<javax::microedition::m3g::Background> _gameBackground;
};

}  // namespace defaultpkg
