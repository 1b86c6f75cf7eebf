#include "defaultpkg/world/RaceScene.h"

#include "com/halvora/platform/host/Host.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/world/ChaseCamera.h"
#include "defaultpkg/world/DynamicObjects.h"
#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/SceneAssets.h"
#include "defaultpkg/world/StaticObjects.h"
#include "defaultpkg/world/Track.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"

namespace defaultpkg {
namespace {

using namespace m3g;
namespace host = com::halvora::platform::host;

/// Of the fog and the clear: the top row of the theme's sky picture. The software renderer stretches that
/// picture over the viewport, so its sky is little more than this colour, while OpenGL hangs the picture
/// upside down in a band that ends in it at the horizon. So each is of the hue of its whole band.
constexpr int HAZE_COLOURS[] = {0x43BDC8, 0xBB9749, 0x7E22CC, 0x72C7EB};

}  // namespace

bool RaceScene::init3d(int stage) {
    SceneAssets::createSharedState();

    switch (stage) {
        case STAGE_SKY:
            clean3d();
            // The last track's scene is gone; its pages go back before this track's terrain is decoded,
            // which is when a load holds the most.
            host::releaseFreeMemory();
            initSky();
            Track::_trackLoadingPhase = StaticObjects::_staticObjectsLoadingPhase = 0;
            return false;
        case STAGE_TRACK: return Track::initTrack3d();
        case STAGE_VEHICLES: DynamicObjects::initDynamicObjects3d(); return false;
        case STAGE_PROPS: return StaticObjects::initStaticObjects3d();
        case STAGE_CAMERA:
            ChaseCamera::initCamera();
            _isFirstFrame = true;
            return false;
        default: return false;
    }
}

void RaceScene::initSky() {
    const int theme = Level::themeArt();

    _gameBackground = makeReference<Background>();
    _gameBackground->setColor(HAZE_COLOURS[theme]);
    if (const Reference<Image> band = Outfits::getOutfitImage(COutfits::SKY + theme, 0)) {
        _gameBackground->setImage(makeReference<Image2D>(Image2D::RGB, band));
        _gameBackground->setImageMode(Background::REPEAT, Background::BORDER);
        _gameBackground->setCrop(0, 0, 32, 64);
    }
    SceneAssets::_gameWorld->setBackground(_gameBackground);

    SceneAssets::_globalFog = makeReference<Fog>();
    SceneAssets::_globalFog->setColor(HAZE_COLOURS[theme]);
    SceneAssets::_globalFog->setMode(Fog::LINEAR);
    SceneAssets::_globalFog->setLinear(16 * FOG_NEAR, 16 * FOG_FAR);
}

void RaceScene::clean3d() {
    SceneAssets::_globalFog = nullptr;
    _gameBackground = nullptr;
    ChaseCamera::_cameraInitialized = false;

    Track::cleanTrack3d();
    StaticObjects::cleanStaticObjects3d();
    DynamicObjects::cleanDynamicObjects3d();
}

void RaceScene::renderWorld(const Reference<Graphics>& g) {
    Graphics3D& g3d = *SceneAssets::_g3d;
    g3d.bindTarget(SceneAssets::_runningOnDevice ? g : nullptr, true, Graphics3D::TRUE_COLOR);
    g3d.setViewport(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    g3d.render(SceneAssets::_gameWorld);
    g3d.releaseTarget();
}

}  // namespace defaultpkg
