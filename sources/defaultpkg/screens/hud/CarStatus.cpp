#include "defaultpkg/screens/hud/CarStatus.h"

#include "defaultpkg/constants/CColors.h"
#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/constants/CWeapons.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/screens/ViewTime.h"
#include "defaultpkg/screens/hud/Radar.h"
#include "defaultpkg/screens/hud/ScreenPoint.h"
#include "defaultpkg/world/DynamicObjects.h"
#include "defaultpkg/world/TrackVisibility.h"

namespace defaultpkg {
namespace {

constexpr int SIGHT_CELLS = 20;

/// From the top of a car to what floats over it, in pixels.
constexpr int MARKER_LIFT = 24;

struct GlowLayers {
    unsigned outer, middle, inner;
};
constexpr GlowLayers HIT_GLOW{0x40CC0000, 0x80FF3311, 0xFFFF3322};
constexpr GlowLayers HEALING_GLOW{0x1022FF11, 0x4055FF77, 0x60CCFF88};

void paintEdgeMarker(Vector direction) {
    constexpr int SIZE = 6;
    constexpr int BELOW_TEAM_ICONS = 53;

    const int angle = VectorMath::angle(direction.x, direction.y);
    const int x = SCREEN_WIDTH / 2 + FixedPoint::cos(angle, SCREEN_WIDTH) - SIZE / 2;
    const int y = SCREEN_HEIGHT / 2 + FixedPoint::sin(angle, SCREEN_WIDTH) - SIZE / 2;
    Drawing::fillRect(Drawing::graphics, FixedPoint::limitBetween(x, 1, SCREEN_WIDTH - SIZE - 1),
                      FixedPoint::limitBetween(y, BELOW_TEAM_ICONS, SCREEN_HEIGHT - SIZE - 1), SIZE, SIZE);
}

bool isInSight(const Car& car) {
    if (!DynamicObjects::_dynamicObjectsVisibility[car.objectIndex]) return false;

    const auto [columns, rows] = cellOf({ChaseCamera::_eyeGameCoords_x, ChaseCamera::_eyeGameCoords_y}) -
                                 cellOf(car.body().position());
    return columns * columns + rows * rows < SIGHT_CELLS * SIGHT_CELLS;
}

void paintGlowColumn(const Reference<Graphics>& g, int x, int y, int radius, const GlowLayers& layers) {
    for (const unsigned color : {layers.outer, layers.middle, layers.inner}) {
        const int side = radius * 240 >> 8;
        const int core = radius * 224 >> 8;

        Drawing::setARGBColor(g, static_cast<int>(color));
        Drawing::drawVerticalLine(g, x, y - radius, y + radius);
        Drawing::drawVerticalLine(g, x - 1, y - side, y + side);
        Drawing::drawVerticalLine(g, x + 1, y - side, y + side);
        Drawing::fillRect(g, x - 1, y - core, 2, 2 * core);
        radius = radius * 192 >> 8;
    }
}

/// A lens of eight columns, which throbs with the age of the car's body.
void paintGlow(const Reference<Graphics>& g, Vector center, int age, const GlowLayers& layers) {
    for (int column = 0; column < 8; ++column) {
        const int radius = FixedPoint::sin(36 * column, 4) + FixedPoint::sin(64 * age, 4) + 2;
        if (radius > 1) paintGlowColumn(g, center.x - 4 + 2 * column, center.y, radius, layers);
    }
}

void paintPip(const Reference<Graphics>& g, int x, int y, bool isOwnTeam) {
    Drawing::setColor(g, isOwnTeam ? CColors::TAGTEAM_HEALTHBAR_COLOR_1 : CColors::BASIC_HEALTHBAR_COLOR_1);
    Drawing::fillRect(g, x, y, 4, 4);

    Drawing::setColor(g, isOwnTeam ? CColors::TAGTEAM_HEALTHBAR_COLOR_2 : CColors::BASIC_HEALTHBAR_COLOR_2);
    Drawing::drawHorizontalLine(g, x, y - 1, x + 3);
    Drawing::drawHorizontalLine(g, x, y + 4, x + 3);
    Drawing::drawVerticalLine(g, x - 1, y, y + 3);
    Drawing::drawVerticalLine(g, x + 4, y, y + 3);
}

/// A pip for each health bar. The last one blinks while the car is knocked out.
void paintPips(const Reference<Graphics>& g, Vector center, const Car& car) {
    constexpr int PIP_SPACING = 7;

    const bool isOwnTeam =
        car.isPlayer() || (RaceState::isTeamRace() && car.teamMate == RaceState::PLAYER_CAR);
    const bool hasExtraBar = car.isPlayer() && Career::ownsShopItem(CItem::EXTRA_HEALTH_BAR);
    const int left = center.x - (hasExtraBar ? 16 : 13);

    const bool isLastHidden = car.health == 0 && Timing::tickNumber % 2 != 0;
    for (int pip = 0; pip < car.healthBars - (isLastHidden ? 1 : 0); ++pip)
        paintPip(g, left + pip * PIP_SPACING, center.y - 2, isOwnTeam);
}

/// A point of a circle that is seen from the side, and how far the tilt of the circle moves it.
struct OrbitPoint {
    int across;
    int depth;
    int tilt;
};

OrbitPoint orbitPoint(int angle, int radius) {
    const int across = FixedPoint::sin(angle, radius);
    const int share = radius == 0 ? 0 : FixedPoint::divide(radius + across, 2 * radius);
    return {across, FixedPoint::cos(angle, radius), FixedPoint::multiply(radius >> 1, share)};
}

}  // namespace

void CarStatus::paintCarIndicators() {
    const Entity& player = RaceState::playerCar().body();

    TrackVisibility::_visibilitySafeBorder = 0;
    Drawing::setColor(Drawing::graphics, 0xC4FF99);
    for (int carIndex = 1; carIndex < RaceState::s_numActiveCars; ++carIndex) {
        const Car& car = RaceState::carAt(carIndex);
        const Vector position = car.body().position();
        const Vector cell = cellOf(position);
        if (car.healthBars > 0 && !TrackVisibility::isVisible(cell.x, cell.y))
            paintEdgeMarker((position - player.position()).rotated(Radar::angleFacingUp(player)));
    }
    TrackVisibility::_visibilitySafeBorder = 1;
}

void CarStatus::paintCarHealthBars(const Reference<Graphics>& g) {
    for (int carIndex = 0; carIndex < RaceState::s_numActiveCars; ++carIndex) {
        const Car& car = RaceState::carAt(carIndex);
        if (!isInSight(car)) continue;

        if (car.isEliminated())
            paintCarConcussion(g, car.objectIndex);
        else if (car.finishTick == 0 && !GameLogic::isRaceFinished())
            paintCarHealth(g, car.objectIndex, carIndex);
    }
}

void CarStatus::paintCarHealth(const Reference<Graphics>& g, int objectIndex, int carIndex) {
    const Car& car = RaceState::carAt(carIndex);
    const Entity& body = ObjectPool::objectAt(objectIndex);
    const Vector center = screenPointOf(body.position(), 2) - Vector{0, MARKER_LIFT};

    if (car.healFlashTicks > 0 || car.damageFlashTicks > 0)
        paintGlow(g, center, body.age, car.healFlashTicks < car.damageFlashTicks ? HIT_GLOW : HEALING_GLOW);
    paintPips(g, center, car);
}

void CarStatus::paintCarConcussion(const Reference<Graphics>& g, int objectIndex) {
    const Vector position = ObjectPool::objectAt(objectIndex).position();
    const Vector center = screenPointOf(position, 2) - Vector{0, MARKER_LIFT};
    const int radius = FixedPoint::abs(center.y - screenPointOf(position, 1).y) >> 1;
    paintConcussionAnimation(g, center.x, center.y, radius);
}

void CarStatus::paintConcussionAnimation(const Reference<Graphics>& g, int x, int y, int radius) {
    const int tick = Timing::tickNumber;

    const OrbitPoint low = orbitPoint(20 * tick, radius);
    Outfits::drawOutfit(g, COutfits::SPARK, x + low.across, y + (radius >> 2) + (low.depth >> 1) - low.tilt,
                        tick & 1);

    for (const int angle : {45 * tick + 150, 18 * tick + 380}) {
        const OrbitPoint high = orbitPoint(angle, radius);
        Outfits::drawOutfit(g, COutfits::SPARK, x + high.across, y + (high.depth >> 1) - radius + high.tilt,
                            ~tick & 1);
    }

    const OrbitPoint level = orbitPoint(35 * tick + 300, radius);
    Outfits::drawOutfit(g, COutfits::DIZZY, x + level.across, y + (level.depth >> 2), 0);
}

void CarStatus::paintTargetingReticle(const Reference<Graphics>& g) {
    const Car& player = RaceState::playerCar();
    if (ViewHandler::_currentView != CViews::GAME || !player.isAiming()) return;
    if ((player.heldItemCount == 0 && player.weaponReloadTicks > 0) || player.heldItem == CWeapons::NITRO)
        return;

    const Car& target = RaceState::carAt(player.aimedCar());
    if (!DynamicObjects::_dynamicObjectsVisibility[target.objectIndex]) return;

    const auto [x, y] = screenPointOf(target.body().position(), 0) - Vector{0, 16};
    const int reach = 22 - FixedPoint::sin(viewElapsedTime(), 2);
    Outfits::drawOutfit(g, COutfits::RETICLE, x, y - reach, 0);
    Outfits::drawOutfit(g, COutfits::RETICLE, x, y + reach, 2);
    Outfits::drawOutfit(g, COutfits::RETICLE, x - reach, y, 1);
    Outfits::drawOutfit(g, COutfits::RETICLE, x + reach, y, 3);
}

}  // namespace defaultpkg
