#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/screens/ViewTime.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/Shop.h"
#include "defaultpkg/screens/career/ToolTip.h"
#include "defaultpkg/screens/career/WorldMap.h"
#include "defaultpkg/screens/menus/MenuBackground.h"

namespace defaultpkg {
namespace {

constexpr int SKY_TOP = static_cast<int>(0xFF60A9CF);
constexpr int SKY_BOTTOM = static_cast<int>(0xFF083873);

constexpr int TILE_WIDTH = 131;
constexpr int TILE_HEIGHT = 178;

/// How far a tile sinks under the player's figure.
constexpr int SINK = 8;

/// The figure stands in front of the shop, not on its roof.
constexpr int SHOP_DOORSTEP = 22;

constexpr int JUMP_HEIGHT = 89;
constexpr int IDLE_FRAME_TIME = 400;

bool isTileOnScreen(int centreX, int centreY) {
    const int left = centreX - TILE_WIDTH / 2;
    const int top = centreY - TILE_HEIGHT / 2;
    return left >= -TILE_WIDTH && left < SCREEN_WIDTH && top >= -TILE_HEIGHT && top < SCREEN_HEIGHT;
}

int medallionFrame(int medal, int raceType) {
    switch (medal) {
        case CLevelSettings::MEDAL_NONE: return raceType + 1;
        case CLevelSettings::MEDAL_GOLD: return 4;
        case CLevelSettings::MEDAL_SILVER: return 5;
        default: return 6;
    }
}

}  // namespace

void WorldMap::paintWorldMap() {
    paintWorldMapBackground();
    paintMapTiles();
    Outfits::drawOutfit(COutfits::MAP_OVERLAY, 0, 0);
    MenuBackground::paintMenuBubbles();

    TextDrawing::drawString(CFonts::MEDIUMSHADOW, Shop::formatMoney(Career::playerMoney), SCREEN_WIDTH - 4, 4,
                            Graphics::TOP | Graphics::RIGHT);
    if (ToolTip::s_toolTipTimer >= ToolTip::TOOL_TIP_OPENING) ToolTip::paintToolTip(false);
    game().paintButtons();
}

void WorldMap::paintWorldMapBackground() {
    Drawing::graphics->fillVerticalGradient(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, SKY_TOP, SKY_BOTTOM);
}

void WorldMap::paintMapTiles() {
    const ScopedTranslation map(s_mapCursor_x, s_mapCursor_y);

    // From the top of the map down, so that nearer tiles cover those behind them.
    for (int tile = MapTiles::MAP_TILE_COUNT - 1; tile >= 0; --tile) paintMapTile(tile);
    paintMapPlayer();
}

/// In 64ths of a pixel.
int WorldMap::bounceOf(int tile) {
    return (MAP_TILES_Y_OFFSET[tile] >> 3) * TILE_HEIGHT;
}

void WorldMap::paintMapTile(int tile) {
    const bool isStoodOn = tile == s_currentMapElement && s_mapScrollAnimation == 0;
    const int x = MapTiles::tileX(tile);
    const int restingY = MapTiles::tileY(tile) + (isStoodOn ? SINK : 0);
    if (!isTileOnScreen(s_mapCursor_x + x, s_mapCursor_y + restingY)) return;

    const int y = restingY + (bounceOf(tile) >> 6);
    const int variant = tile % 2 == 0 ? 1 : 0;
    if (MapTiles::isShopTile(tile)) {
        Outfits::drawOutfit(COutfits::MAP_SHOP, x, y, variant);
        return;
    }

    const int trackId = MapTiles::trackOfTile(tile);
    const int theme = Database::readDatabase(CTables::TRACKS, trackId, CTables::TRACK_THEME);
    Outfits::drawOutfit(COutfits::MAP_TILE + theme, x, y, variant);

    const int bob = FixedPoint::sin(16 * (Timing::tickNumber % 32) + FixedPoint::QUARTER_TURN * variant, 4);
    const int medallionY = y - (bounceOf(tile) >> 5) - 33 + bob;
    paintTrackMedallion(Drawing::graphics, x - 2, medallionY, 0, 32, Career::trackMedals[trackId], trackId);
}

void WorldMap::paintMapPlayer() {
    const int outfit = Career::ownsShopItem(CItem::MAP_FIGURE_2) ? COutfits::WORLDMAP_PLAYER_ICON_2
                                                                 : COutfits::WORLDMAP_PLAYER_ICON;
    const int from = s_currentMapElement;
    const int fromX = MapTiles::tileX(from);
    const int fromY = MapTiles::tileY(from) + (MapTiles::isShopTile(from) ? SHOP_DOORSTEP : 0);

    if (s_mapScrollAnimation == 0) {
        Outfits::drawOutfit(outfit, fromX, fromY + (bounceOf(from) >> 6) + SINK,
                            viewElapsedTime() / IDLE_FRAME_TIME & 1);
        return;
    }

    const int to = s_selectedWorldMapItem;
    const int weight = FixedPoint::HALF_TURN / SCROLL_STEPS * s_mapScrollAnimation;
    const int x = VectorMath::lerp(MapTiles::tileX(to), fromX, weight);
    const int y = VectorMath::lerp(MapTiles::tileY(to), fromY, weight) - FixedPoint::sin(weight, JUMP_HEIGHT);
    Outfits::drawOutfit(outfit, x, y, (192 * s_mapScrollAnimation >> 8) + 1);
}

void WorldMap::paintTrackMedallion(const Reference<Graphics>& g, int x, int y, int lockedDx, int unlockedDx,
                                   int medal, int trackId) {
    if (!MapTiles::isTrackUnlocked(trackId)) {
        Outfits::drawOutfit(g, COutfits::MEDALLION, x + lockedDx, y, 0);
        return;
    }

    const int raceType = Database::readDatabase(CTables::TRACKS, trackId, CTables::TRACK_MODE);
    Outfits::drawOutfit(g, COutfits::MEDALLION, x + unlockedDx, y, medallionFrame(medal, raceType));
    Outfits::drawOutfit(g, COutfits::MODE_BADGE, x + unlockedDx, y, raceType);
}

}  // namespace defaultpkg
