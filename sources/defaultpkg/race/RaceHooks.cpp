#include "defaultpkg/race/RaceHooks.h"

#include "defaultpkg/constants/CResourceGroups.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/resources/LoadingViews.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/Tuning.h"
#include "defaultpkg/screens/career/VehicleSelection.h"
#include "defaultpkg/screens/menus/Tutorial.h"

namespace defaultpkg {

namespace {

constexpr int FINAL_THEME = CLevelSettings::THEME_COUNT - 1;

int themeArt() {
    return CLevelSettings::artOfTheme(trackSetting(CTables::TRACK_THEME));
}

void playTrackMusic() {
    AudioControl::playMusic(CSounds::MUSIC_RACE + themeArt());
}

void runClock() {
    Timing::gameClock->start();
    RaceState::gameState = RaceState::GAME_RUNNING;
}

void invalidateRaceView() {
    RaceSignals::_allCellsInvalid = true;
    RaceSignals::_shouldPaintCanvas = true;
}

void assignVehicle(int carIndex, int vehicleType) {
    RaceState::competitorVehicles[carIndex] = static_cast<char>(vehicleType);
}

void chooseVehicles() {
    const bool isFinalTheme = trackSetting(CTables::TRACK_THEME) == FINAL_THEME;
    const int rival = isFinalTheme ? CObjectKinds::FINAL_RIVAL_VEHICLE : CObjectKinds::RIVAL_VEHICLE;
    const int teamMate = CObjectKinds::FIRST_VEHICLE + VehicleSelection::s_secondSelectedPlayer;

    assignVehicle(RaceState::PLAYER_CAR,
                  CObjectKinds::FIRST_VEHICLE + VehicleSelection::s_firstSelectedPlayer);
    assignVehicle(1, RaceState::isTeamRace() ? teamMate : rival);

    const int rotation = FixedPoint::getPositiveRandom(CObjectKinds::OPPONENT_VEHICLE_COUNT);
    for (int carIndex = 2; carIndex < RaceState::CAR_COUNT; ++carIndex)
        assignVehicle(carIndex, CObjectKinds::FIRST_OPPONENT_VEHICLE +
                                    (carIndex + rotation) % CObjectKinds::OPPONENT_VEHICLE_COUNT);

    // The team mate has the rival's usual seat, but the final rival will not sit a race out.
    if (RaceState::isTeamRace() && isFinalTheme) assignVehicle(2, rival);
}

}  // namespace

void RaceHooks::hook_prepareResourceLoading() {
    AudioControl::stopMusic(AudioControl::MUSIC_FADE);
    LoadingViews::levelLoadingState = 0;
    setTrackAndCars();
}

void RaceHooks::setTrackAndCars() {
    RaceState::gameMode = FixedPoint::limitBetween(
        trackSetting(CTables::TRACK_MODE), CLevelSettings::MODE_SINGLE, CLevelSettings::MODE_TIME_ATTACK);
    chooseVehicles();
    setLevelOutfitsAndResourceGroup();
}

void RaceHooks::setLevelOutfitsAndResourceGroup() {
    LoadingViews::_levelResourceGroup = CResourceGroups::LOAD_FIRST_THEME << themeArt();
}

void RaceHooks::hook_startGameLogic() {
    runClock();
    playTrackMusic();
    notifyGameStart();
    Tutorial::tutorialMessageIsBeingShown = false;
    GameLogic::initGame();
}

void RaceHooks::hook_tickGameIntroWait() {
    Tutorial::showTutorialMessageOnce(Tutorial::TUTORIAL_RACE_RULES + RaceState::gameMode);

    // Quirk: this replaces the tutorial's trigger, so a finger that is already down skips the rules.
    if (Pointers::isPointerDown() && !Pointers::isPointerReleased())
        ViewHandler::trigger(CEvents::TRIGGER_SKIP_INTRO);
}

void RaceHooks::hook_tickGame() {
    Timing::gameClock->update();
    GameLogic::updateGame();
}

void RaceHooks::hook_pauseGameLogic() {
    Timing::gameClock->pause();
    RaceState::gameState = RaceState::GAME_PAUSED;
    if (!Tutorial::tutorialMessageIsBeingShown) AudioControl::stopMusic(AudioControl::MUSIC_FADE);
    RaceSignals::ingameMenuBackgroundPainted = false;
}

void RaceHooks::hook_resumeGameLogic() {
    runClock();
    invalidateRaceView();
    if (std::exchange(Tutorial::tutorialMessageIsBeingShown, false)) return;

    playTrackMusic();
    if (!GameLogic::isRaceFinished()) RaceSignals::initRaceStartCountdown();
}

void RaceHooks::hook_restartRace() {
    AudioControl::stopMusic(0);
    GameLogic::restartRace();
    playTrackMusic();
    invalidateRaceView();
}

void RaceHooks::hook_stopGameLogic() {
    Timing::gameClock->stop();
    RaceState::gameState = RaceState::GAME_STOPPED;
    GameLogic::cleanupGame();
    notifyGameEnd();
}

}  // namespace defaultpkg
