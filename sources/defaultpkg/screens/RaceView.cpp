#include "defaultpkg/screens/RaceView.h"

#include <algorithm>

#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/ObjectPool.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/CarDamage.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/screens/hud/CarStatus.h"
#include "defaultpkg/screens/hud/EffectPainters.h"
#include "defaultpkg/screens/hud/Hud.h"
#include "defaultpkg/screens/hud/RaceMessages.h"
#include "defaultpkg/screens/hud/ScreenPoint.h"
#include "defaultpkg/screens/menus/MenuBackground.h"
#include "defaultpkg/screens/menus/MenuScreens.h"
#include "defaultpkg/world/ChaseCamera.h"
#include "defaultpkg/world/DynamicObjects.h"
#include "defaultpkg/world/RaceScene.h"
#include "defaultpkg/world/StaticObjects.h"
#include "defaultpkg/world/TrackVisibility.h"

namespace defaultpkg {
namespace {

constexpr int MENU_TINT = static_cast<int>(0xA043BDC8);
constexpr int PAINTS_PER_BUBBLE = 13;

/// Sprites further away than this are drawn small; in whole units.
constexpr int LARGE_SPRITE_RANGE = 384;

/// Units of the scene for each unit of an object's height.
constexpr int LIFT_SCALE = 0x3F03;

bool isRacing() {
    return ViewHandler::_currentView == CViews::GAME;
}

bool isUnderMenu() {
    switch (ViewHandler::_currentView) {
        case CViews::PAUSE:
        case CViews::RACE_QUIT_TO_MENU_CONFIRM:
        case CViews::RACE_RESTART_CONFIRM:
        case CViews::RACE_FAILED_MENU:
        case CViews::RACE_QUIT_TO_MAP_CONFIRM: return true;
        case CViews::HELP_MENU:
        case CViews::HELP_SELECTED:
        case CViews::HELP: return MenuScreens::s_pauseFlagMobile;
        default: return false;
    }
}

void updateScene() {
    const Entity& player = RaceState::playerCar().body();
    ChaseCamera::updateView(player.x, player.y, FixedPoint::FULL_TURN - player.headingAngle(),
                            GameLogic::isRaceFinished());

    TrackVisibility::updateTrackVisibility();
    DynamicObjects::updateDynamicObjectVisibilities(CarDamage::getCarDisplace_y);
    StaticObjects::updateMineAndCrateTransformsStuff();
}

/// A sprite of 16 or 32 frames shows the object from all sides; any other is an animation.
int spriteFrame(const Entity& object, int frameCount) {
    if (frameCount != 16 && frameCount != 32) return frameCount > 0 ? object.age % frameCount : 0;

    const int seenFrom = 3 * FixedPoint::QUARTER_TURN - ChaseCamera::_viewAngle - object.headingAngle();
    return (seenFrom & FixedPoint::ANGLE_MASK) * frameCount / FixedPoint::FULL_TURN;
}

void drawAbove(const Entity& object, int height, int outfit, int frame) {
    const auto [x, y] = screenPointOf(object.position(), height);
    Outfits::drawOutfit(outfit, x, y, frame);
}

void drawSprite(const Entity& object) {
    const int floor =
        object.isAnyOf(CObjectKinds::TIMED_SHOT, CObjectKinds::BOUNCING_BOMB, CObjectKinds::MINI_TORPEDO) ? 0
                                                                                                          : 1;
    drawAbove(object, floor, COutfits::SHOT_SHADOW, 0);

    const Vector fromEye =
        object.position() - Vector{ChaseCamera::_eyeGameCoords_x, ChaseCamera::_eyeGameCoords_y};
    const bool isNear = fromEye.wholeLengthSqr() <= LARGE_SPRITE_RANGE * LARGE_SPRITE_RANGE;
    const int series = isNear ? COutfits::PROJECTILE_ROCKET : COutfits::PROJECTILE_ROCKET_SMALL;
    const int offset = object.kind - CObjectKinds::SINGLE_SHOT;

    const int lift = FixedPoint::multiply(std::max(object.z, 0), LIFT_SCALE) >> 16;
    drawAbove(object, floor + lift + 1, series + offset,
              spriteFrame(object, Outfits::getOutfitFrameCount(COutfits::PROJECTILE_ROCKET + offset)));
}

}  // namespace

void RaceView::paintView_Game() {
    paintViewport();
    if (isRacing()) Hud::paintIngamePauseIndicator();
}

void RaceView::paintView_GameIntroWait() {
    paintView_Game();
    Hud::paintHud();
    TextDrawing::drawString(CFonts::MEDIUMSHADOW, Strings::getString(CStrings::TOUCH_TO_START),
                            SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2, ANCHOR_CENTER);
}

void RaceView::paintViewport() {
    if (!GameLogic::s_isGameInitialized) return;

    const ScopedElement screen(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    paintViewportContent();
}

void RaceView::paintViewportContent() {
    const Reference<Graphics>& g = Drawing::graphics;
    updateScene();
    RaceScene::renderWorld(g);

    EffectPainters::updateAndPaintEffects(g);
    drawSprite3dObjects();
    CarStatus::paintTargetingReticle(g);
    CarStatus::paintCarHealthBars(g);

    if (isRacing() && GameLogic::s_isRaceCompleteIdleMode) {
        RaceMessages::paintRaceCompleteMessage();
    } else if (isRacing()) {
        Hud::paintHud();
    } else if (isUnderMenu()) {
        Drawing::setARGBColor(g, MENU_TINT);
        Drawing::fillRect(g, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    }

    MenuBackground::paintMenuBubbles(PAINTS_PER_BUBBLE);
    RaceScene::_isFirstFrame = false;
}

void RaceView::drawSprite3dObjects() {
    if (ObjectPool::s_numPhysicsObjects == 0) return;

    for (int slot = ObjectPool::s_firstObjectIndex; slot != -1; slot = ObjectPool::objectAt(slot).next) {
        const Entity& object = ObjectPool::objectAt(slot);
        if (object.kind > CObjectKinds::LAST_VEHICLE && DynamicObjects::_dynamicObjectsVisibility[slot])
            drawSprite(object);
    }
}

}  // namespace defaultpkg
