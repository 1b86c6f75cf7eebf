// PENDING: the least that the menus need of the career's screens. Each definition is weak, and gives way to
// the real one; this file goes when they have all arrived.
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/RaceEnd.h"
#include "defaultpkg/screens/career/ShopScreens.h"
#include "defaultpkg/screens/career/ToolTip.h"
#include "defaultpkg/screens/career/WorldMap.h"

namespace defaultpkg {

[[gnu::weak]] int MapTiles::trackOfTile(int tile) {
    constexpr int TRACKS[] = {
        5, 6, 7, SHOP_TRACK_ID, 0, 8, 1, 2, 10, 9, 3, 11, 12, 20, 13, 14, 4, 21, 15, 22, 16, 17, 18, 19};
    return tile >= 0 && tile < MAP_TILE_COUNT ? TRACKS[tile] : SHOP_TRACK_ID;
}

[[gnu::weak]] bool MapTiles::isTrackUnlocked(int trackId) {
    return Career::isThemeUnlocked(Database::readDatabase(CTables::TRACKS, trackId, CTables::TRACK_THEME));
}

[[gnu::weak]] void ToolTip::paintSelectionStyleBackgroundBorders(std::int64_t element, int colour) {
    const ScopedElement box(element);
    Drawing::useItem(colour);
}

[[gnu::weak]] void WorldMap::updateWorldMapScrollAnimation() {}
[[gnu::weak]] void ShopScreens::paintShopBackground(bool, int) {}
[[gnu::weak]] void ShopScreens::paintShopAlphaFade() {}
[[gnu::weak]] void RaceEnd::paintRaceEndAnimation() {}

}  // namespace defaultpkg
