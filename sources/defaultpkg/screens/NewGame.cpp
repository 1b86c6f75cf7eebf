#include "defaultpkg/screens/NewGame.h"

#include "defaultpkg/constants/CCustomResources.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/resources/LoadingViews.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/race/Cheats.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/WorldMap.h"
#include "defaultpkg/screens/menus/MenuHooks.h"

namespace defaultpkg {

void NewGame::hook_initialize() {
    Career::startNewCareer();
    Career::gameFileLoaded = false;

    _viewportWidthInModelCoords = SCREEN_WIDTH * FixedPoint::FIXED_ONE;
    _viewportHeightInModelCoords = SCREEN_HEIGHT * FixedPoint::FIXED_ONE;

    Cheats::initCheats();
    initOperatorIntegration();
    MenuHooks::firstLoadingPassed = false;
}

void NewGame::hook_tickResetGame() {
    WorldMap::s_selectedWorldMapItem = MapTiles::SHOP_TRACK_ID;

    const int residentMask = ResourceLoader::_resourceGroupsToLoadOld;
    if (LoadingViews::tickLoadingWithAdditionalOutfits(residentMask, CCustomResources::RESET_GAME))
        AudioControl::playMusic(CSounds::MUSIC_MENU);
}

}  // namespace defaultpkg
