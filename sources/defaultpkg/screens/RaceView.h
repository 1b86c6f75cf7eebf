// One frame of the race: the 3D world, and the 2D layers over it.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class RaceView : public virtual GameServices {
public:
    void paintView_Game() override;
    void paintView_GameIntroWait() override;

    /// Paints nothing unless a race is set up.
    static void paintViewport();

protected:
    static void initStatics() {}
    static void releaseStatics() {}

private:
    static void paintViewportContent();

    /// The physics objects that have no model.
    static void drawSprite3dObjects();
};

}  // namespace defaultpkg
