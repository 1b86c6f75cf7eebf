#include "defaultpkg/screens/menus/Tutorial.h"

#include "defaultpkg/constants/CEvents.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/screens/menus/TextBoxViews.h"

namespace defaultpkg {

namespace {

/// Messages that belong together. Whichever of them is shown first says a little more.
struct MessageGroup {
    int first;
    int last;

    bool isOpenedBy(int message) const {
        int shown = 0;
        for (int member = first; member <= last; ++member) shown += Tutorial::isTutorialMessageShown(member);
        return message >= first && message <= last && shown < 2;
    }
};

constexpr MessageGroup RACE_RULES{Tutorial::TUTORIAL_RACE_RULES, Tutorial::TUTORIAL_RACE_RULES + 2};

/// Nothing opens these yet. The message before them is their heading.
constexpr MessageGroup TIPS{6, 10};

int bitOf(int message) {
    return 1 << (message & 31);
}

Reference<String> textOf(int message) {
    return Strings::getString(CStrings::TUTORIAL + message);
}

}  // namespace

void Tutorial::initStatics() {
    tutorialMessageIsBeingShown = false;
    currentTutorialMessage = 0;
}

bool Tutorial::isTutorialMessageShown(int message) {
    return (Career::tutorialMessagesShown & bitOf(message)) != 0;
}

void Tutorial::showTutorialMessage(int message) {
    tutorialMessageIsBeingShown = true;
    currentTutorialMessage = message;
    Career::tutorialMessagesShown |= bitOf(message);
    ViewHandler::trigger(message == TUTORIAL_WORLD_MAP ? CEvents::TRIGGER_MAP_TUTORIAL
                                                       : CEvents::TRIGGER_TUTORIAL_MESSAGE);
}

void Tutorial::showTutorialMessageOnce(int message) {
    if (!isTutorialMessageShown(message)) showTutorialMessage(message);
}

Reference<String> Tutorial::getTutorialMessageText() {
    const int message = currentTutorialMessage;
    if (RACE_RULES.isOpenedBy(message))
        return textOf(message) + "|" + Strings::getString(CStrings::TUTORIAL_FIRST_RACE);
    if (TIPS.isOpenedBy(message)) return textOf(TIPS.first - 1) + "||" + textOf(message);
    return textOf(message);
}

void Tutorial::hook_tickTutorialMessage() {
    if (!Pointers::isPointerReleased() || TextBoxViews::isOnPagingArrow(Pointers::px, Pointers::py)) return;
    if (containsPoint(TextBoxViews::lastTextBoxElement, Pointers::px, Pointers::py))
        ViewHandler::trigger(CEvents::TRIGGER_TAPPED);
}

void Tutorial::hook_closeTutorialScreenDuringRaceIntro() {
    Keys::resetAllActions();  // what closed the message must not also skip the intro
    hook_resumeGameLogic();
}

}  // namespace defaultpkg
