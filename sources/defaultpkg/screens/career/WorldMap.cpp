#include "defaultpkg/screens/career/WorldMap.h"

#include <algorithm>
#include <utility>

#include "defaultpkg/constants/CEvents.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/drawing/PackedRect.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/screens/career/Carousel.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/MapTouch.h"
#include "defaultpkg/screens/career/Shop.h"
#include "defaultpkg/screens/career/ToolTip.h"
#include "defaultpkg/screens/menus/Tutorial.h"

namespace defaultpkg {
namespace {

constexpr int RESTING_X = 240;
constexpr int RESTING_Y = 213;

/// Pushes a tile down on landing, and the other way when it is left.
constexpr int BOUNCE_IMPULSE = 64;

constexpr int LONGEST_TOOL_TIP_TIME = 100000;

/// Three boxes round a tile's centre that make up its outline, without their right and bottom edges.
constexpr Carousel::Area TILE_OUTLINE[] = {{-46, -48, 41, 19}, {-24, -60, 27, 29}, {-60, -35, 54, 5}};

}  // namespace

void WorldMap::initStatics() {
    constexpr int STARTING_TILE = 10;  // the easiest track
    s_selectedWorldMapItem = STARTING_TILE;
    s_currentMapElement = 0;
    s_currentCongratulationsTextBox = CONGRATULATE_NONE;
    s_mapScrollAnimation = 0;
    s_mapCursor_x = s_mapCursor_y = s_mapHook_x = s_mapHook_y = 0;
    MAP_TILES_Y_OFFSET = makeArray<char>(MapTiles::MAP_TILE_COUNT);
}

void WorldMap::releaseStatics() {
    MAP_TILES_Y_OFFSET = nullptr;
}

void WorldMap::hook_enterWorldMap() {
    initWorldMap();
    Career::isCareerMode = true;
    AudioControl::playMusic(CSounds::MUSIC_MAP);
}

bool WorldMap::hook_isShopSelected() {
    return MapTiles::isShopTile(s_selectedWorldMapItem);
}

Reference<String> WorldMap::getTextForView_CongratulationsTextBoxWorldMap() {
    switch (std::exchange(s_currentCongratulationsTextBox, CONGRATULATE_NONE)) {
        case CONGRATULATE_ALL_DONE: return Strings::getString(CStrings::CONGRATULATIONS_ALL_DONE);
        case CONGRATULATE_ALL_GOLD: return Strings::getString(CStrings::CONGRATULATIONS_ALL_GOLD);
        default: return ""_s;
    }
}

void WorldMap::initWorldMap() {
    if (MapTiles::isShopTile(s_selectedWorldMapItem)) s_selectedWorldMapItem = MapTiles::SHOP_TILE;
    std::ranges::fill(MAP_TILES_Y_OFFSET, 0);
    Shop::s_moneyGaugeReading = Shop::GAUGE_UNREAD;

    s_mapHook_x = RESTING_X;
    s_mapHook_y = RESTING_Y;
    restOn(s_selectedWorldMapItem);

    Carousel::s_keyReleased = false;
    ToolTip::formToolTipScrollerText();
}

void WorldMap::updateWorldMap() {
    raisePendingMessages();

    if (s_mapScrollAnimation == 0) {
        const int tile = MapTouch::getDirectionFromPointer();
        if (tile != MapTouch::NO_TILE) startScrollTo(tile);
    }

    // Quirk: during a scroll this is still the tile that is being left, and it confirms the destination.
    if (Pointers::isPointerReleased() && isPointerInsideMapTile(s_currentMapElement))
        ViewHandler::trigger(CEvents::TRIGGER_TAPPED);

    updateWorldMapScrollAnimation();

    ToolTip::tickToolTip();
    int& timer = ToolTip::s_toolTipTimer;
    timer = MapTiles::isShopTile(s_currentMapElement) ? 0 : std::min(timer, LONGEST_TOOL_TIP_TIME);

    settleTiles();
    Carousel::s_keyReleased = false;
}

void WorldMap::raisePendingMessages() {
    Tutorial::showTutorialMessageOnce(Tutorial::TUTORIAL_WORLD_MAP);
    if (s_currentCongratulationsTextBox != CONGRATULATE_NONE)
        ViewHandler::trigger(CEvents::TRIGGER_CONGRATULATIONS);
}

void WorldMap::startScrollTo(int tile) {
    bounce(s_selectedWorldMapItem, -BOUNCE_IMPULSE);
    s_selectedWorldMapItem = tile;
    s_mapScrollAnimation = SCROLL_STEPS;

    ToolTip::closeToolTip();
    ToolTip::formToolTipScrollerText();
    AudioControl::playSoundEffect(CSounds::MAP_JUMP);
}

void WorldMap::updateWorldMapScrollAnimation() {
    if (s_mapScrollAnimation <= 0) return;

    const int to = s_selectedWorldMapItem;
    const int from = s_currentMapElement;
    const int stepsLeft = --s_mapScrollAnimation;
    if (stepsLeft == 0) {
        restOn(to);
        bounce(to, BOUNCE_IMPULSE);
        return;
    }

    // Fast at first, slow at the end.
    const int weight = 255 * stepsLeft * stepsLeft / (SCROLL_STEPS * SCROLL_STEPS);
    s_mapCursor_x = s_mapHook_x + VectorMath::lerp(-MapTiles::tileX(to), -MapTiles::tileX(from), weight);
    s_mapCursor_y = s_mapHook_y + VectorMath::lerp(-MapTiles::tileY(to), -MapTiles::tileY(from), weight);
}

void WorldMap::restOn(int tile) {
    s_currentMapElement = tile;
    s_mapScrollAnimation = 0;
    s_mapCursor_x = s_mapHook_x - MapTiles::tileX(tile);
    s_mapCursor_y = s_mapHook_y - MapTiles::tileY(tile);
    ToolTip::s_toolTipTimer = 0;
}

void WorldMap::bounce(int tile, int impulse) {
    if (MapTiles::isTileAvailable(tile)) MAP_TILES_Y_OFFSET[tile] = static_cast<char>(impulse);
}

bool WorldMap::isPointerInsideMapTile(int tile) {
    if (Pointers::isPointerInsideSoftkey(true) || Pointers::isPointerInsideSoftkey(false)) return false;

    const int x = Pointers::px - s_mapCursor_x - MapTiles::tileX(tile);
    const int y = Pointers::py - s_mapCursor_y - MapTiles::tileY(tile);
    return std::ranges::any_of(TILE_OUTLINE, [&](const Carousel::Area& box) {
        return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
    });
}

}  // namespace defaultpkg
