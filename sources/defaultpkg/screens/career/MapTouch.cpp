#include "defaultpkg/screens/career/MapTouch.h"

#include "defaultpkg/framework/drawing/PackedRect.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/ToolTip.h"
#include "defaultpkg/screens/career/WorldMap.h"

namespace defaultpkg {

int MapTouch::getDirectionFromPointer() {
    if (!Pointers::isPointerPressed() || !MapTiles::MAP_TILES_TRACK_IDS) return NO_TILE;

    if (isPointerInsideToolTip()) {
        int& timer = ToolTip::s_toolTipTimer;
        if (timer > ToolTip::TOOL_TIP_OPENING && timer < ToolTip::TOOL_TIP_CLOSING)
            timer = ToolTip::TOOL_TIP_CLOSING;
        return NO_TILE;
    }

    for (int tile = 0; tile < MapTiles::MAP_TILE_COUNT; ++tile) {
        if (tile == WorldMap::s_currentMapElement) continue;
        if (MapTiles::isTileAvailable(tile) && WorldMap::isPointerInsideMapTile(tile)) return tile;
    }
    return NO_TILE;
}

bool MapTouch::isPointerInsideToolTip() {
    constexpr PackedRect CARD = packRect(16, 5, 144, 96);
    return containsPoint(CARD, Pointers::px, Pointers::py);
}

}  // namespace defaultpkg
