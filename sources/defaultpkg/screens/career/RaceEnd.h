// The celebration after a race, and the two finales. Each frame is a function of the view's elapsed time.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class RaceEnd : public virtual GameServices {
public:
    /// Values of `s_currentRaceEndAnimation`.
    static constexpr int ANIMATION_RACE_END = 0;
    static constexpr int ANIMATION_ALL_DONE = 1;
    static constexpr int ANIMATION_ALL_GOLD = 2;

    static inline int s_currentRaceEndAnimation = ANIMATION_RACE_END;

    void hook_initRaceEndAnimation() override { initRaceEndAnimation(); }
    void hook_initGameEndAnimation() override { initGameEndAnimation(); }
    void hook_tickRaceEndAnimation() override;
    void paintView_RaceEndAnimation() override;
    void paintView_GameEndAnimation() override { paintRaceEndAnimation(); }

    static void initRaceEndAnimation();
    static void initGameEndAnimation();
    static void paintRaceEndAnimation();

protected:
    static void initStatics() { s_currentRaceEndAnimation = ANIMATION_RACE_END; }
    static void releaseStatics() {}
};

}  // namespace defaultpkg
