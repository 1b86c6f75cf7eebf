#include "defaultpkg/race/GameLogic.h"

#include <algorithm>

#include "defaultpkg/StaticData.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/CarPhysics.h"
#include "defaultpkg/race/CarSetup.h"
#include "defaultpkg/race/ComputerDrivers.h"
#include "defaultpkg/race/EffectSpawner.h"
#include "defaultpkg/race/PhysicsObjects.h"
#include "defaultpkg/race/RaceHooks.h"
#include "defaultpkg/race/RaceProgress.h"
#include "defaultpkg/race/TrackItems.h"
#include "defaultpkg/race/Weapons.h"
#include "defaultpkg/screens/hud/Hud.h"
#include "defaultpkg/screens/menus/Tutorial.h"
#include "defaultpkg/world/ChaseCamera.h"
#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/MapWindow.h"
#include "defaultpkg/world/RaceScene.h"
#include "defaultpkg/world/StaticObjects.h"

namespace defaultpkg {

namespace {

// Ticks from the end of the race to its result.
constexpr int COMPLETE_COUNTDOWN = 30;
constexpr int DNF_COUNTDOWN = 50;

constexpr int TEAM_SIZE = 2;

void pairUpTeams() {
    for (const Reference<Car>& car : RaceState::s_cars)
        car->teamMate = RaceState::isTeamRace() ? car->carIndex ^ 1 : -1;
}

void followPlayer() {
    const Entity& body = RaceState::playerCar().body();
    MapWindow::moveAnchor(body.x, body.y, body.vx, body.vy);
}

}  // namespace

void GameLogic::initStatics() {
    initializeGameClass();

    s_isGameInitialized = s_isGameStarted = s_firstFrame = false;
    s_aiDifficulty = 0;

    s_raceCompleteCountdown = s_raceDnfCountdown = 0;
    s_isRaceCompleteIdleMode = s_playerDidNotFinish = s_playerWonByKnockOut = false;

    s_lastAwardedMedal = s_lastMoneyPrize = 0;
    s_isLastRaceDefeated = s_isPlayerGrindingForMoney = s_noCareerLastTrackCompletedMessage = false;

    s_crateSpawnTimer = s_barrelSpawnTimer = s_barrelExplosionCounter = 0;

    s_touchScreenSteerInput = STEER_NONE;
    s_pointerSteerButtonPressed = 0;
    s_isTouchScreenSteeringEnabled = s_isBrakePedalPressed = s_isPauseButtonPressed = false;
}

void GameLogic::initGame() {
    resetRaceData();
    s_isGameInitialized = true;
    s_isGameStarted = false;
    s_pointerSteerButtonPressed = 0;
    EffectPool::generateSetOfBubbleOverlays();
}

void GameLogic::resetRaceData() {
    Hud::initOverlays();
    ObjectPool::initPhysicsObjects();
    EffectSpawner::initGameEffects();
    CarSetup::initCars();
    ComputerDrivers::initAiSystem();
    pairUpTeams();
    ChaseCamera::resetCamera();
    RaceSignals::initRaceStartCountdown();

    s_raceCompleteCountdown = 0;
    s_raceDnfCountdown = 0;
    s_isRaceCompleteIdleMode = false;
    s_playerDidNotFinish = false;
    s_playerWonByKnockOut = false;
    s_firstFrame = true;
    s_touchScreenSteerInput = STEER_NONE;
}

void GameLogic::restartRace() {
    resetRaceData();
    Keys::resetAllActions();
    TrackItems::resetBarrelsAndCrates();
    StaticObjects::resetStatic3dObjectVisibilities();
    RaceState::gameState = RaceState::GAME_RUNNING;
}

void GameLogic::cleanupGame() {
    RaceScene::clean3d();
    Level::preloadLevel();
    s_crateSpawnTimer = 0;
    s_barrelSpawnTimer = 0;
    s_barrelExplosionCounter = 0;
    s_isGameInitialized = false;
}

void GameLogic::updateGame() {
    s_isGameStarted = true;
    if (std::exchange(s_firstFrame, false)) Keys::resetAllActions();
    if (RaceSignals::isRaceStartCountdown()) return;

    CarPhysics::handlePlayerCarInput();
    handleCarPointerControls();
    CarPhysics::updateCarPhysics();
    Weapons::updateCarWeapons();
    PhysicsObjects::updatePhysicsObjects();
    if (RaceState::playerCar().finishTick == 0) RaceProgress::updateCarRelativeDistances();

    countDownToResult(s_raceCompleteCountdown, false);
    countDownToResult(s_raceDnfCountdown, true);
    updateTrackItems();
    followPlayer();
    applyKnockOutRule();
}

void GameLogic::triggerRaceComplete() {
    if (isRaceFinished()) return;

    RaceHooks::checkPostRaceTrophies();
    if (s_playerWonByKnockOut) {
        RaceSignals::triggerRaceFinishedMessage(RaceSignals::FINISH_BY_KNOCKOUT);
    } else {
        sortRaceResults(false);
        RaceSignals::triggerRaceFinishedMessage(RaceState::playerCar().racePosition);
    }
    s_raceCompleteCountdown = COMPLETE_COUNTDOWN;
}

void GameLogic::triggerRaceDnf() {
    if (isRaceFinished() || RaceState::playerCar().finishTick != 0 || s_playerWonByKnockOut) return;

    s_raceDnfCountdown = DNF_COUNTDOWN;
    RaceHooks::checkPostRaceTrophies();
    RaceSignals::triggerRaceFinishedMessage(RaceSignals::FINISH_ELIMINATED);
    if (!RaceState::isTimeAttack()) sortRaceResults(true);
}

void GameLogic::countDownToResult(int& countdown, bool didNotFinish) {
    if (countdown <= 0 || --countdown > 0) return;

    s_playerDidNotFinish = didNotFinish;
    s_isRaceCompleteIdleMode = true;
    decideRaceMedal(didNotFinish);
    ViewPainting::requestRepaint(true);
    if (isRaceQualified()) Tutorial::showTutorialMessageOnce(Tutorial::TUTORIAL_FIRST_MEDAL);
}

void GameLogic::applyKnockOutRule() {
    if (isRaceFinished() || RaceState::isTimeAttack()) return;

    const auto opponents = RaceState::activeCars().subspan(RaceState::isTeamRace() ? TEAM_SIZE : 1);
    if (!std::ranges::all_of(opponents, [](const Reference<Car>& car) { return car->isEliminated(); }))
        return;

    s_playerWonByKnockOut = true;
    triggerRaceComplete();
}

}  // namespace defaultpkg
