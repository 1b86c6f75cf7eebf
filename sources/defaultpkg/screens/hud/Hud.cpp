#include "defaultpkg/screens/hud/Hud.h"

#include "defaultpkg/constants/CCarInput.h"
#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/Tuning.h"
#include "defaultpkg/screens/hud/CarStatus.h"
#include "defaultpkg/screens/hud/RaceMessages.h"
#include "defaultpkg/screens/hud/Radar.h"
#include "defaultpkg/screens/hud/TeamIcons.h"
#include "defaultpkg/screens/menus/Tutorial.h"

namespace defaultpkg {
namespace {

constexpr int MEDAL_COUNT = CLevelSettings::MEDAL_GOLD;

constexpr int HINT_NOT_ARMED = -1;
constexpr int HINT_FRAMES = 500'000 / Timing::tickInterval;

constexpr int RELOAD_BAR_LENGTH = 12;

/// How far a held button gives way.
constexpr int BUTTON_TRAVEL = 4;

/// In milliseconds. The ranks run from gold, at 0, to bronze.
int medalLimit(int rank) {
    return trackSetting(CTables::TRACK_LIMIT_GOLD + rank) * 1000;
}

/// A weapon that can fire flickers for twelve frames, and rests for twelve.
bool isWeaponGlowing(const Car& car) {
    const bool canFire = car.heldItemCount > 0 || car.weaponReloadTicks == 0;
    return canFire && car.weaponCharge / 12 % 2 == 0 && Timing::tickNumber % 2 == 0;
}

int reloadBarLength(const Car& car) {
    int fullTicks = WeaponTuning(car.weaponId).reloadTicks();
    if (Career::ownsShopItem(CItem::FAST_RELOAD)) fullTicks = 2 * fullTicks / 3;
    if (fullTicks <= 0) return RELOAD_BAR_LENGTH;

    const int shareLeft = FixedPoint::fraction(car.weaponReloadTicks, fullTicks);
    return RELOAD_BAR_LENGTH - FixedPoint::multiply(shareLeft, RELOAD_BAR_LENGTH);
}

void paintReloadBar(int length) {
    constexpr int LEFT = 433;
    constexpr int RIGHT = LEFT + RELOAD_BAR_LENGTH - 1;
    constexpr int TOP = 290;
    constexpr int BOTTOM = TOP + 1;

    {
        const ScopedElement bar(LEFT, TOP, RELOAD_BAR_LENGTH, 2);
        Drawing::useItem(0x3498B1);
    }

    const Reference<Graphics>& g = Drawing::graphics;
    Drawing::setColor(g, 0xFFFFFF);
    Drawing::fillRect(g, LEFT, TOP, length, 2);

    Drawing::setColor(g, 0x00444B);
    Drawing::drawVerticalLine(g, LEFT - 1, TOP, BOTTOM);
    Drawing::drawVerticalLine(g, RIGHT + 1, TOP, BOTTOM);
    Drawing::drawHorizontalLine(g, LEFT, TOP - 1, RIGHT);
    Drawing::drawHorizontalLine(g, LEFT, BOTTOM + 1, RIGHT);
}

/// It blinks from when the weapon is first ready until the player fires or holds an item.
void paintFirstShotHint(const Car& car) {
    int& timer = RaceSignals::_firstShootMessageTimer;
    if (car.weaponReloadTicks == 0) {
        if (car.heldItemCount > 0)
            timer = 0;
        else if (timer == HINT_NOT_ARMED)
            timer = HINT_FRAMES;
    }
    if (timer <= 0) return;

    if ((timer & 2) == 0)
        TextDrawing::drawString(CFonts::MEDIUMSHADOW, Strings::getString(CStrings::FIRE_HINT), 440, 262,
                                ANCHOR_CENTER);
    --timer;
}

/// Its time runs out even while a more urgent message hides it.
void paintPickUpText() {
    if (RaceSignals::_weaponUpgradeDisplayTimer <= 0) return;

    if (RaceSignals::_raceFinishMessageTimer == 0 && RaceSignals::_raceStartCountdownMessageTimer == 0)
        RaceMessages::paintMessage(RaceSignals::_weaponUpgradeDisplayText);
    --RaceSignals::_weaponUpgradeDisplayTimer;
}

void runStartCountdown() {
    int& timer = RaceSignals::_raceStartCountdownMessageTimer;
    if (ViewHandler::_currentView != CViews::GAME || timer <= 0) return;

    RaceMessages::paintRaceStartCountdown();
    if (--timer == 0) Tutorial::showTutorialMessageOnce(Tutorial::TUTORIAL_CONTROLS);
}

void runFinishMessage() {
    if (RaceSignals::_raceFinishMessageTimer <= 0) return;

    RaceMessages::paintRaceFinishedMessage();
    --RaceSignals::_raceFinishMessageTimer;
}

void paintTouchControls() {
    const auto travel = [](bool isHeld) { return isHeld ? BUTTON_TRAVEL : 0; };

    if (GameLogic::s_isTouchScreenSteeringEnabled) {
        const int held = GameLogic::s_pointerSteerButtonPressed;
        Outfits::drawOutfit(COutfits::STEER, 32 - travel(held & CCarInput::STEER_LEFT), 160, 0);
        Outfits::drawOutfit(COutfits::STEER, 448 + travel(held & CCarInput::STEER_RIGHT), 160, 1);
    }
    Outfits::drawOutfit(COutfits::BRAKE, 208, 292 + travel(GameLogic::s_isBrakePedalPressed));
}

}  // namespace

void Hud::initStatics() {
    releaseStatics();
    _timeAttackTimeToBeat = makeArray<Reference<String>>(MEDAL_COUNT);
    _timeAttackTargetMedal = 0;
    _currentLapCounterReading = 0;
    _lapTimeDisplayTimer = 0;
    _trophyUnlockDisplayTimer = 0;
    _trophyUnlockId = 0;
}

void Hud::releaseStatics() {
    _lapCounterText = _lapTimeDisplayText = _timeAttackTotalTimeDisplayText = nullptr;
    _timeAttackTimeToBeat = nullptr;
}

void Hud::initOverlays() {
    TeamIcons::resetTeamIcons();
    setLapCounter(1);

    _lapTimeDisplayTimer = 0;
    RaceSignals::_weaponUpgradeDisplayTimer = 0;
    RaceSignals::_raceFinishMessageTimer = 0;
    RaceSignals::_raceFinishMessagePosition = 0;
    RaceSignals::_firstShootMessageTimer = HINT_NOT_ARMED;
    RaceMessages::_wrongWayTimer = 0;

    if (RaceState::isTimeAttack()) {
        for (int rank = 0; rank < MEDAL_COUNT; ++rank)
            _timeAttackTimeToBeat[rank] = Markup::formatTime(medalLimit(rank), true);
        _timeAttackTargetMedal = CLevelSettings::MEDAL_GOLD;
    }
}

void Hud::paintHud() {
    CarStatus::paintCarIndicators();
    if (!RaceState::isTimeAttack() && RaceState::playerCar().finishTick == 0) TeamIcons::paintTeamIcons();
    paintLapCounter();
    paintWeaponFrame();
    paintPickUpText();
    if (RaceState::isTimeAttack()) paintTimeAttackTotalTime();
    Radar::paintMap();

    RaceMessages::paintWrongwayText();
    runStartCountdown();
    runFinishMessage();

    paintTouchControls();
}

void Hud::paintIngamePauseIndicator() {
    if (RaceSignals::_raceStartCountdownMessageTimer != 0 || GameLogic::s_isRaceCompleteIdleMode) return;

    const int y = 268 + (GameLogic::s_isPauseButtonPressed ? BUTTON_TRAVEL : 0);
    Outfits::drawOutfit(COutfits::PAUSE_BACK, 19, y);
    Outfits::drawOutfit(COutfits::PAUSE_SIGN, 19, y);
}

void Hud::setLapCounter(int lap) {
    _lapCounterText = FixedPoint::min(lap, CLevelSettings::LAP_COUNT) + "/"_s + CLevelSettings::LAP_COUNT;
    _currentLapCounterReading = lap;
}

void Hud::paintLapCounter() {
    const int lap = RaceState::playerCar().lap;
    if (lap != _currentLapCounterReading) setLapCounter(lap);

    Outfits::drawOutfit(COutfits::LAP_PLATE, 426, 2);
    TextDrawing::drawString(CFonts::MEDIUM, _lapCounterText, 452, 12, ANCHOR_CENTER);
}

void Hud::paintWeaponFrame() {
    const Car& car = RaceState::playerCar();

    Outfits::drawOutfit(COutfits::WEAPON_FRAME, 405, 243);
    if (car.isEliminated()) return;

    if (isWeaponGlowing(car)) Outfits::drawOutfit(COutfits::WEAPON_GLOW, 405, 243);

    const bool holdsItem = car.heldItemCount > 0;
    if (!holdsItem) paintReloadBar(reloadBarLength(car));
    Outfits::drawOutfit(COutfits::WEAPON_ICON, 440, 278, (holdsItem ? car.heldItem : car.weaponId) - 1);

    paintFirstShotHint(car);
}

void Hud::paintTimeAttackTotalTime() {
    if (RaceSignals::_raceFinishMessageTimer > 0 &&
        RaceSignals::_raceFinishMessagePosition == RaceSignals::FINISH_ELIMINATED)
        return;

    const Car& car = RaceState::playerCar();
    const int time = (car.finishTick != 0 ? car.finishTick : car.body().age) * Timing::tickInterval;
    _timeAttackTotalTimeDisplayText = Markup::formatTime(time, true);

    // The clock moves down to clear a tall ladder.
    const int rowHeight = 9 * TextMetrics::getFontHeight(CFonts::SMALL) >> 3;
    const int ladderBottom = 8 + TextMetrics::getFontHeight(CFonts::MEDIUMSHADOW) + 2 * rowHeight;
    RaceMessages::paintMessage(_timeAttackTotalTimeDisplayText, ladderBottom > 80 ? 104 : 80);

    if (_timeAttackTargetMedal != CLevelSettings::MEDAL_NONE &&
        time > medalLimit(MEDAL_COUNT - _timeAttackTargetMedal))
        --_timeAttackTargetMedal;
    paintMedalLadder(rowHeight);
}

/// The medal that is still within reach has a larger row.
void Hud::paintMedalLadder(int rowHeight) {
    constexpr int TEXT_X = 86;

    int y = 8;
    for (int rank = 0; rank < MEDAL_COUNT; ++rank) {
        if (MEDAL_COUNT - rank == _timeAttackTargetMedal) {
            Outfits::drawOutfit(COutfits::LADDER_LARGE, 72, y + 5, rank);
            TextDrawing::drawString(CFonts::MEDIUMSHADOW, _timeAttackTimeToBeat[rank], TEXT_X, y,
                                    ANCHOR_TOP_LEFT);
            y += TextMetrics::getFontHeight(CFonts::MEDIUMSHADOW);
        } else {
            Outfits::drawOutfit(COutfits::LADDER_SMALL, 75, y + 3, rank);
            TextDrawing::drawString(CFonts::SMALL, _timeAttackTimeToBeat[rank], TEXT_X, y, ANCHOR_TOP_LEFT);
            y += rowHeight;
        }
    }
}

}  // namespace defaultpkg
