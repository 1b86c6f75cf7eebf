#include "defaultpkg/model/RaceSignals.h"

namespace defaultpkg {

void RaceSignals::initStatics() {
    releaseStatics();
    _raceStartCountdownMessageTimer = 0;
    _raceFinishMessageTimer = 0;
    _raceFinishMessagePosition = 0;
    _firstShootMessageTimer = 0;
    _weaponUpgradeDisplayTimer = 0;

    _allCellsInvalid = true;
    _shouldPaintCanvas = false;
    ingameMenuBackgroundPainted = false;
}

void RaceSignals::releaseStatics() {
    _weaponUpgradeDisplayText = nullptr;
    _teamEmotion = nullptr;
}

void RaceSignals::triggerRaceFinishedMessage(int position) {
    if (_raceFinishMessageTimer != 0) return;

    _raceFinishMessageTimer = FINISH_MESSAGE_FRAMES;
    _raceFinishMessagePosition = position;
}

}  // namespace defaultpkg
