#include "defaultpkg/screens/menus/MenuHooks.h"

#include <bit>

#include "defaultpkg/constants/CControls.h"
#include "defaultpkg/constants/CDirections.h"
#include "defaultpkg/constants/CEvents.h"
#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/application/Persistence.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/input/Gestures.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/screens/career/Carousel.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/RaceEnd.h"
#include "defaultpkg/screens/career/ToolTip.h"
#include "defaultpkg/screens/career/VehicleSelection.h"
#include "defaultpkg/screens/career/WorldMap.h"
#include "defaultpkg/screens/menus/TextBoxViews.h"

namespace defaultpkg {

namespace {

constexpr int MAP_SELECTION_SOUNDS = 3;

/// The music and the sounds are the first rows of the menus that have them.
constexpr int VOLUME_ROWS = 2;

constexpr int TOOL_TIP_TIMER_LIMIT = 1'000'000;

constexpr int FIRST_FINAL_TRACK = 20;

/// -1, 0 or 1. A swipe, which this consumes, counts before a key.
int takePageStep() {
    Gestures::updatePointerGestures();
    const int gesture = Gestures::s_currentPointerGesture;
    if (gesture == CControls::GESTURE_LEFT || gesture == CControls::GESTURE_RIGHT) {
        Gestures::s_currentPointerGesture = CControls::GESTURE_NONE;
        return gesture == CControls::GESTURE_LEFT ? 1 : -1;
    }

    const int direction = Keys::getCurrentDirection();
    return direction == CDirections::RIGHT ? 1 : direction == CDirections::LEFT ? -1 : 0;
}

/// How many of the map's tracks from `firstTrack` on have a medal that passes the test.
int countMedals(int firstTrack, bool (*counts)(int medal)) {
    int count = 0;
    for (int tile = 0; tile < MapTiles::MAP_TILE_COUNT; ++tile) {
        const int trackId = MapTiles::trackOfTile(tile);
        if (!MapTiles::isShopTile(tile) && trackId >= firstTrack && counts(Career::trackMedals[trackId]))
            ++count;
    }
    return count;
}

/// The finales are numbered in their order, so the career need only keep the last one shown.
void bookFinale(int animation, int congratulations) {
    RaceEnd::s_currentRaceEndAnimation = animation;
    Career::playerGameEndScreensShown = animation;
    WorldMap::s_currentCongratulationsTextBox = congratulations;
}

}  // namespace

void MenuHooks::initStatics() {
    firstLoadingPassed = false;
}

void MenuHooks::hook_enterMenu() {
    AudioControl::playMusic(CSounds::MUSIC_MENU);
    TextBoxViews::isSpeechBubbleTextBox = false;
    Career::isCareerMode = false;
    firstLoadingPassed = true;
    Gestures::resetPointerGestures();
}

void MenuHooks::hook_enterHelpMenu() {
    Gestures::resetPointerGestures();
}

void MenuHooks::hook_enterOptionsMenu() {
    Gestures::resetPointerGestures();
}

void MenuHooks::hook_enterAboutScreen() {
    ViewHandler::selectedAboutPage = 0;
    Gestures::resetPointerGestures();
}

void MenuHooks::hook_initRaceSelectMenu() {
    AudioControl::playMusic(CSounds::MUSIC_MENU);
    ViewHandler::selectedRaceSelectMenu = std::popcount(static_cast<unsigned>(Career::unlockedTracks)) - 1;
}

void MenuHooks::hook_showLockAnimation() {
    Carousel::s_lockVibrationTimer = Carousel::LOCK_SHAKE_STEPS;
}

void MenuHooks::hook_initRaceFailedMenu() {
    ToolTip::s_toolTipTimer = ToolTip::TOOL_TIP_CLOSING;
}

void MenuHooks::hook_tickRaceFailedMenu() {
    if (ToolTip::s_toolTipTimer < TOOL_TIP_TIMER_LIMIT) ++ToolTip::s_toolTipTimer;
}

void MenuHooks::hook_trackSelected() {
    const int tile = WorldMap::s_selectedWorldMapItem;
    if (MapTiles::isShopTile(tile)) {
        WorldMap::s_currentMapElement = MapTiles::SHOP_TILE;
    } else {
        WorldMap::s_currentMapElement = tile;
        Career::track = MapTiles::trackOfTile(tile);
    }
}

void MenuHooks::hook_tickAboutView() {
    const int step = takePageStep();
    if (step == 0) return;

    const int pageCount = getListItemCount_AboutPage();
    ViewHandler::selectedAboutPage = (ViewHandler::selectedAboutPage + step + pageCount) % pageCount;
    AudioControl::playSoundEffect(CSounds::CAROUSEL_STEP);
    ViewHandler::trigger(CEvents::TRIGGER_PAGE_TURNED);
}

void MenuHooks::hook_playSelectionSoundEffect() {
    switch (ViewHandler::_currentView) {
        case CViews::WORLD_MAP:
            AudioControl::playSoundEffect(CSounds::MAP_SELECT +
                                          FixedPoint::getPositiveRandom(MAP_SELECTION_SOUNDS));
            break;
        case CViews::SHOP:
        case CViews::SHOP_CATEGORY_VIEW:
        case CViews::SHOP_ITEM_ALREADY_PURCHASED:
        case CViews::SHOP_ITEM_PURCHASE_CONFIRM: AudioControl::playSoundEffect(CSounds::SHOP_SELECT); break;
        default: break;
    }
}

bool MenuHooks::hook_isOptionsChanged() {
    return Persistence::isOptionsChanged;
}

bool MenuHooks::hook_isCareerMode() {
    return Career::isCareerMode;
}

bool MenuHooks::hook_isRaceQualified() {
    return GameLogic::isRaceQualified();
}

bool MenuHooks::hook_isFirstTagTeamPlayerSelected() {
    return VehicleSelection::s_firstTagTeamPlayerSelected;
}

bool MenuHooks::hook_isGameStarted() {
    return GameLogic::s_isGameStarted;
}

bool MenuHooks::hook_isSelectedItemTogglable() {
    const int view = ViewHandler::_currentView;
    const int row = ViewHandler::_selectedMenuItemIndices[view];
    return row >= 0 && row < VOLUME_ROWS &&
           (view == CViews::OPTIONS_MENU || hook_isVolumeControlInPauseMenu());
}

bool MenuHooks::hook_isLanguageChangeNeeded() {
    return ViewHandler::getSelectedIndex() != getSelectedLanguageIndex();
}

bool MenuHooks::hook_isTrackAvailable() {
    const int tile = WorldMap::s_selectedWorldMapItem;
    if (MapTiles::isShopTile(tile)) return true;

    const int mode =
        Database::readDatabase(CTables::TRACKS, MapTiles::trackOfTile(tile), CTables::TRACK_MODE);
    constexpr unsigned SELECTABLE = (1U << VehicleSelection::SELECTABLE_VEHICLE_COUNT) - 1;
    return mode != CLevelSettings::MODE_TEAM ||
           std::popcount(static_cast<unsigned>(Career::unlockedVehicles) & SELECTABLE) >= 2;
}

bool MenuHooks::hook_allRacesGold() {
    if (Career::playerGameEndScreensShown >= RaceEnd::ANIMATION_ALL_GOLD) return false;
    if (countMedals(0, [](int medal) { return medal == CLevelSettings::MEDAL_GOLD; }) !=
        CLevelSettings::TRACK_COUNT)
        return false;

    bookFinale(RaceEnd::ANIMATION_ALL_GOLD, WorldMap::CONGRATULATE_ALL_GOLD);
    return true;
}

bool MenuHooks::hook_allRacesDone() {
    if (Career::playerGameEndScreensShown != 0) return false;

    const int finalsWon =
        countMedals(FIRST_FINAL_TRACK, [](int medal) { return medal != CLevelSettings::MEDAL_NONE; });
    if (finalsWon != CLevelSettings::TRACK_COUNT - FIRST_FINAL_TRACK) return false;

    bookFinale(RaceEnd::ANIMATION_ALL_DONE, WorldMap::CONGRATULATE_ALL_DONE);
    return true;
}

}  // namespace defaultpkg
