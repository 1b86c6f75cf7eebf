// The life of a race as the views see it: load, start, tick, pause, restart and stop.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class RaceHooks : public virtual GameServices {
public:
    void hook_prepareResourceLoading() override;
    void hook_startGameLogic() override;
    void hook_tickGameIntroWait() override;
    void hook_tickGame() override;
    void hook_pauseGameLogic() override;
    void hook_resumeGameLogic() override;
    void hook_restartRace() override;
    void hook_stopGameLogic() override;

    /// Settles the mode, the vehicles and the resource group of `track`.
    static void setTrackAndCars();
    static void setLevelOutfitsAndResourceGroup();

    /// Called as a race ends. The game has no trophies.
    static void checkPostRaceTrophies() {}

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
