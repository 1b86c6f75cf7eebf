#include "tools/drive/Races.h"

#include <ostream>

#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/constants/CWeapons.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/Weapons.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/VehicleSelection.h"
#include "defaultpkg/screens/career/WorldMap.h"
#include "tools/drive/Autopilot.h"

namespace rida::drive {

namespace {

using namespace defaultpkg;

bool isLoadingView(int view) {
    return (view >= CViews::LOAD_MENU_FIRST && view <= CViews::LOAD_VEHICLE_SELECTION) ||
           view == CViews::LOAD_GAME_END_ANIMATION || view == CViews::RESET_GAME ||
           view == CViews::SAVE_OPTIONS;
}

/// Gets past the start of the program and any load, neither of which can be broken off.
bool settle(Driver& driver) {
    if (!Career::gameFileLoaded && !driver.bootToMainMenu()) return false;

    return driver.until([&driver] { return !isLoadingView(driver.view()); });
}

/// As the map does when the player picks the track: the figure stands on its tile, which the result card
/// and the map after the race show.
void pickOnMap(int track) {
    for (int tile = 0; tile < MapTiles::MAP_TILE_COUNT; ++tile) {
        if (!MapTiles::isShopTile(tile) && MapTiles::trackOfTile(tile) == track)
            WorldMap::s_selectedWorldMapItem = tile;
    }
    game().hook_trackSelected();
}

}  // namespace

bool loadRace(Driver& driver, int track, int vehicle) {
    if (!settle(driver)) return false;

    pickOnMap(track);
    Career::track = track;
    VehicleSelection::s_firstSelectedPlayer = vehicle;
    VehicleSelection::s_secondSelectedPlayer = (vehicle + 1) % Career::PLAYER_VEHICLE_COUNT;

    // Leaving the race view pauses a race, so the old one is stopped only afterwards.
    ViewHandler::_lastTrigger = CEvents::NONE;
    ViewHandler::enterView(CViews::LOAD_GAME, false);
    if (GameLogic::s_isGameInitialized) game().hook_stopGameLogic();
    return driver.until(CViews::GAME_INTRO_WAIT);
}

bool finishRace(Driver& driver, int maxTicks) {
    return driver.until([] { return GameLogic::s_isGameInitialized && GameLogic::s_isRaceCompleteIdleMode; },
                        maxTicks);
}

bool finishRaceUnpainted(Driver& driver, int maxSteps) {
    Autopilot autopilot;
    for (int step = 0; !GameLogic::s_isRaceCompleteIdleMode; ++step) {
        if (step == maxSteps) return false;
        autopilot(driver);
        if (driver.view() != CViews::GAME || RaceSignals::isRaceStartCountdown()) {
            driver.tick();
        } else {
            Pointers::updatePointers();
            GameLogic::updateGame();
        }
    }
    Autopilot::engage(driver, false);
    return true;
}

void keepRaceBusy() {
    constexpr int ROUND_TICKS = 8;
    constexpr std::array WEAPONS = {CWeapons::SPREAD_SHOT, CWeapons::BOUNCING_BOMB, CWeapons::HOMING_SALVO,
                                    CWeapons::MINE,        CWeapons::BUBBLE_BLAST,  CWeapons::HOMING_MISSILE,
                                    CWeapons::SONAR_BOMB};

    for (const Reference<Car>& car : RaceState::activeCars()) {
        car->health = Car::FULL_HEALTH;
        const int turn = car->body().age + car->carIndex * (ROUND_TICKS + 1);
        if (turn % ROUND_TICKS == 0)
            Weapons::fireMissile(car->carIndex, WEAPONS[turn / ROUND_TICKS % WEAPONS.size()],
                                 car->isAiming());
    }
}

void describeCars(std::ostream& json) {
    // Enough digits to tell any two 16.16 values apart.
    json.precision(10);

    json << "[";
    for (const Reference<Car>& car : RaceState::activeCars()) {
        json << (car->isPlayer() ? "{" : ",{") << "\"x\":" << car->body().x / 65536.0
             << ",\"y\":" << car->body().y / 65536.0 << ",\"lap\":" << +car->lap
             << ",\"position\":" << +car->racePosition << ",\"finishTick\":" << car->finishTick
             << ",\"healthBars\":" << +car->healthBars << "}";
    }
    json << "]";
}

}  // namespace rida::drive
