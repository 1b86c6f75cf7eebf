// The short texts over the race, and the questions before it is quit or restarted.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class RaceMessages : public virtual GameServices {
public:
    /// Frames of driving the wrong way; once the car has turned back, frames for which the warning stays.
    static inline int _wrongWayTimer = 0;

    /// A line in the race's large font, centred on the screen's width and on `y`.
    static void paintMessage(const Reference<String>& text, int y = SCREEN_HEIGHT / 2);

    static void paintRaceStartCountdown();
    static void paintWrongwayText();
    static void paintRaceFinishedMessage();
    static void paintRaceCompleteMessage();

    /// `question` is a string id; each way out has its own, which names where a yes leads.
    static void paintRaceQuitConfirmScreen(int question);
    static void paintRaceRestartConfirmScreen();

    void paintView_RaceQuitToMenuConfirm() override;
    void paintView_RaceQuitToMapConfirm() override;
    void paintView_RaceRestartConfirm() override { paintRaceRestartConfirmScreen(); }

protected:
    static void initStatics() { _wrongWayTimer = 0; }
    static void releaseStatics() {}
};

}  // namespace defaultpkg
