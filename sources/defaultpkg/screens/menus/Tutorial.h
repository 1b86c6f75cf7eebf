// The messages that explain the game, each shown once in a career.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class Tutorial : public virtual GameServices {
public:
    static constexpr int TUTORIAL_WORLD_MAP = 0;

    /// Plus the game mode: the rules of that kind of race.
    static constexpr int TUTORIAL_RACE_RULES = 1;

    static constexpr int TUTORIAL_CONTROLS = 4;
    static constexpr int TUTORIAL_OPPONENT_ELIMINATED = 11;
    static constexpr int TUTORIAL_PLAYER_ELIMINATED = 12;
    static constexpr int TUTORIAL_FIRST_MEDAL = 13;

    /// While this is set, pausing the race leaves its music playing. Resuming the race clears it.
    static inline bool tutorialMessageIsBeingShown = false;
    static inline int currentTutorialMessage = 0;

    static bool isTutorialMessageShown(int message);

    /// Records the message as shown, and raises the trigger that opens it.
    static void showTutorialMessage(int message);

    /// The same, unless it has been shown before.
    static void showTutorialMessageOnce(int message);

    static Reference<String> getTutorialMessageText();

    Reference<String> getTextForView_TutorialMessage() override { return getTutorialMessageText(); }
    Reference<String> getTextForView_TutorialMessageWorldMap() override { return getTutorialMessageText(); }

    /// Closes the message on a tap inside its box.
    void hook_tickTutorialMessage() override;
    void hook_closeTutorialScreenDuringRaceIntro() override;

protected:
    static void initStatics();
    static void releaseStatics() {}
};

}  // namespace defaultpkg
