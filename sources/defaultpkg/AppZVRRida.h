// The game class: a table of contents. Each topic has a header of its own, which is all that its users
// include.
#pragma once

#include "defaultpkg/constants/Config.h"
#include "defaultpkg/framework/Framework.h"
#include "defaultpkg/model/EffectPool.h"
#include "defaultpkg/model/ObjectPool.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/CarDamage.h"
#include "defaultpkg/race/CarPhysics.h"
#include "defaultpkg/race/CarSetup.h"
#include "defaultpkg/race/Cheats.h"
#include "defaultpkg/race/ComputerDrivers.h"
#include "defaultpkg/race/EffectSpawner.h"
#include "defaultpkg/race/PhysicsObjects.h"
#include "defaultpkg/race/RaceHooks.h"
#include "defaultpkg/race/RaceProgress.h"
#include "defaultpkg/race/Targeting.h"
#include "defaultpkg/race/TrackItems.h"
#include "defaultpkg/race/Weapons.h"
#include "defaultpkg/screens/NewGame.h"
#include "defaultpkg/screens/RaceView.h"
#include "defaultpkg/screens/career/Carousel.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/RaceEnd.h"
#include "defaultpkg/screens/career/Shop.h"
#include "defaultpkg/screens/career/ShopScreens.h"
#include "defaultpkg/screens/career/ToolTip.h"
#include "defaultpkg/screens/career/VehicleSelection.h"
#include "defaultpkg/screens/career/WorldMap.h"
#include "defaultpkg/screens/hud/BubbleOverlays.h"
#include "defaultpkg/screens/hud/CarStatus.h"
#include "defaultpkg/screens/hud/EffectPainters.h"
#include "defaultpkg/screens/hud/Hud.h"
#include "defaultpkg/screens/hud/RaceMessages.h"
#include "defaultpkg/screens/hud/Radar.h"
#include "defaultpkg/screens/hud/TeamIcons.h"
#include "defaultpkg/screens/menus/ListBox.h"
#include "defaultpkg/screens/menus/MenuBackground.h"
#include "defaultpkg/screens/menus/MenuContent.h"
#include "defaultpkg/screens/menus/MenuHooks.h"
#include "defaultpkg/screens/menus/MenuScreens.h"
#include "defaultpkg/screens/menus/MenuWidgets.h"
#include "defaultpkg/screens/menus/MessageScreens.h"
#include "defaultpkg/screens/menus/TextBoxViews.h"
#include "defaultpkg/screens/menus/Tutorial.h"
#include "defaultpkg/world/ChaseCamera.h"
#include "defaultpkg/world/DynamicObjects.h"
#include "defaultpkg/world/FinishLine.h"
#include "defaultpkg/world/HeightField.h"
#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/LevelGrid.h"
#include "defaultpkg/world/MapWindow.h"
#include "defaultpkg/world/RaceScene.h"
#include "defaultpkg/world/SceneAssets.h"
#include "defaultpkg/world/StaticObjects.h"
#include "defaultpkg/world/Track.h"
#include "defaultpkg/world/TrackGeometry.h"
#include "defaultpkg/world/TrackVisibility.h"

namespace defaultpkg {

using GameTopics = Topics<  //
    FrameworkTopics,
    // The 3D world.
    Level, LevelGrid, HeightField, MapWindow, SceneAssets, TrackGeometry, Track, TrackVisibility, FinishLine,
    StaticObjects, DynamicObjects, ChaseCamera, RaceScene,

    // The race.
    RaceState, RaceSignals, ObjectPool, EffectPool, CarSetup, CarPhysics, CarDamage, ComputerDrivers,
    Targeting, Weapons, PhysicsObjects, TrackItems, EffectSpawner, RaceProgress, RaceHooks, Cheats,

    // The menus.
    ListBox, MenuBackground, MenuContent, MenuHooks, MenuScreens, MenuWidgets, MessageScreens, TextBoxViews,
    Tutorial,

    // The race's screens.
    BubbleOverlays, CarStatus, EffectPainters, Hud, RaceMessages, Radar, TeamIcons, RaceView,

    // The career's screens.
    Carousel, MapTiles, RaceEnd, Shop, ShopScreens, ToolTip, VehicleSelection, WorldMap,

    // Starting afresh.
    NewGame>;

class AppZVRRida final : public Identified<AppZVRRida, 0x70000060, GameTopics>,
                         public ClassState<AppZVRRida> {
public:
    using ClassState<AppZVRRida>::__initialized;
    using ClassState<AppZVRRida>::__clinit;
    using ClassState<AppZVRRida>::__clfinalize;

    static void initStatics() {
        Config::__clinit();
        GameTopics::initStatics();
    }

    static void releaseStatics() { GameTopics::releaseStatics(); }
};

}  // namespace defaultpkg
