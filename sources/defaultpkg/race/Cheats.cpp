#include "defaultpkg/race/Cheats.h"

#include <algorithm>

#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/screens/career/MapTiles.h"

namespace defaultpkg {

namespace {

constexpr int ANY_VIEW = -1;
constexpr int ALL_THEMES = (1 << CLevelSettings::THEME_COUNT) - 1;
constexpr int ALL_VEHICLES = 0x1F;

using Places = std::array<char, RaceState::CAR_COUNT>;

void unlockAllTracks() {
    Career::unlockedTracks = ALL_THEMES;
}

void awardEverywhere(int medal) {
    unlockAllTracks();
    for (const int track : MapTiles::MAP_TILES_TRACK_IDS)
        if (track != MapTiles::SHOP_TRACK_ID) Career::trackMedals[track] = static_cast<char>(medal);
    Career::playerGameEndScreensShown = 0;
}

void addMoney() {
    Career::addMoney(1000);
}

void setPlaces(const Places& places) {
    std::ranges::copy(places, RaceState::competitorFinishPosition.begin());
}

/// The places go in after the race has sorted out its own, and before it decides the medal.
void endRace(const Places& places) {
    GameLogic::s_playerDidNotFinish = false;
    GameLogic::triggerRaceComplete();
    setPlaces(places);
}

void winRace() {
    if (RaceState::isTimeAttack()) RaceState::playerCar().finishTick = 1;
    endRace({1, 2, 3, 4});
}

struct Cheat {
    int code;
    int view;
    void (*apply)();
};

constexpr Cheat CHEATS[] = {
    {9087, CViews::WORLD_MAP, unlockAllTracks},
    {9079, CViews::WORLD_MAP, [] { awardEverywhere(CLevelSettings::MEDAL_BRONZE); }},
    {1637094528, CViews::WORLD_MAP, [] { awardEverywhere(CLevelSettings::MEDAL_GOLD); }},
    {36092, CViews::VEHICLE_SELECTION, [] { Career::unlockedVehicles = ALL_VEHICLES; }},
    {58213, CViews::SHOP, addMoney},
    {58213, CViews::SHOP_CATEGORY_VIEW, addMoney},
    {69374, ANY_VIEW, [] { Career::playerShopUnlockLevel = 99; }},
    {50928, CViews::GAME, winRace},
    {41786, CViews::GAME,
     [] {
         endRace({2, 3, 1, 4});
     }},
    {74158, CViews::GAME,
     [] {
         endRace({3, 4, 1, 2});
     }},
    {62057, CViews::GAME,
     [] {
         endRace({4, 3, 1, 2});
     }},
    {52817, CViews::GAME,
     [] {
         setPlaces({1, 0, 0, 0});
     }},
};

/// What typing the number's digits gives. More than eight of them do not fit an int, and so match nothing.
std::int64_t asTyped(int number) {
    return number == 0 ? 0 : asTyped(number / 10) << 4 | number % 10;
}

}  // namespace

void Cheats::initStatics() {
    JAD_PROPERTY_ENABLE_CHEATS = "Enable-Cheats"_s;
    JAD_VALUE_ENABLE_CHEATS_TRUE = "TRUE"_s;
    useCheats = false;
}

void Cheats::releaseStatics() {
    JAD_PROPERTY_ENABLE_CHEATS = nullptr;
    JAD_VALUE_ENABLE_CHEATS_TRUE = nullptr;
}

void Cheats::initCheats() {
    const Reference<String> value = game().getAppProperty(JAD_PROPERTY_ENABLE_CHEATS);
    useCheats = value && value->trim()->equals(JAD_VALUE_ENABLE_CHEATS_TRUE);
}

void Cheats::cheat(int code) {
    if (!useCheats) return;

    for (const Cheat& known : CHEATS) {
        if (code != known.code && std::int64_t{static_cast<unsigned>(code)} != asTyped(known.code)) continue;

        Career::cheatsUsed = true;
        if (known.view == ANY_VIEW || known.view == ViewHandler::_currentView) known.apply();
    }
}

bool Cheats::hook_isCheatsUsed() {
    return Career::cheatsUsed;
}

}  // namespace defaultpkg
