#include "defaultpkg/race/CarDamage.h"

#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/screens/menus/Tutorial.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {

namespace {

constexpr int KNOCKOUT_TICKS = 25;
constexpr int KNOCKOUT_GRIMACE_TICKS = 14;
constexpr int REVIVED_HEALTH = 37;

constexpr int HIT_EMOTION_FRAMES = 20;
constexpr int ELIMINATED_EMOTION_FRAMES = 64;

void revive(Car& car) {
    car.health = REVIVED_HEALTH;
    car.knockoutTicks = 0;
    car.spawnTicks = 0;
    if (car.heldItemCount > 0) {
        car.itemCooldownTicks = 0;
        car.nitroTicks = 0;
    }
}

void announceElimination(const Car& car) {
    RaceSignals::setTeamIconEmotion(car.carIndex, RaceSignals::TEAMICON_EMOTION_BASTARD,
                                    ELIMINATED_EMOTION_FRAMES);

    if (car.isPlayer()) {
        GameLogic::triggerRaceDnf();
        Tutorial::showTutorialMessageOnce(Tutorial::TUTORIAL_PLAYER_ELIMINATED);
    } else if (!RaceState::isPlayersTeamMate(car.carIndex)) {
        Tutorial::showTutorialMessageOnce(Tutorial::TUTORIAL_OPPONENT_ELIMINATED);
    }
}

bool isOnRoughGround(const Car& car) {
    constexpr int FIRST_ROUGH_TILE = 10;
    constexpr int LAST_ROUGH_TILE = 51;

    const Vector cell = cellOf(car.body().position());
    const int column = FixedPoint::limitBetween(cell.x, 0, Level::s_colCount - 1);
    const int row = FixedPoint::limitBetween(cell.y, 0, Level::s_rowCount - 1);
    const int tile = Level::s_tiles[column + (row << Level::s_colShift)] & 0x3F;
    return tile >= FIRST_ROUGH_TILE && tile <= LAST_ROUGH_TILE;
}

}  // namespace

void CarDamage::damageCar(int carIndex, int amount, int /*cause*/, int /*source*/, bool apply) {
    Car& car = RaceState::carAt(carIndex);
    if (!apply || GameLogic::isRaceFinished() || GameLogic::s_playerWonByKnockOut || car.finishTick != 0)
        return;

    const int dealt = FixedPoint::min(amount, car.health);
    car.health -= dealt;
    car.healFlashTicks = 0;
    car.damageFlashTicks = HEALTH_FLASH_TICKS;
    if (dealt > 0)
        RaceSignals::setTeamIconEmotion(carIndex, RaceSignals::TEAMICON_EMOTION_DIRECTHIT,
                                        HIT_EMOTION_FRAMES);
}

void CarDamage::updateCarDeathAndRespawn(int carIndex, int /*objectIndex*/) {
    Car& car = RaceState::carAt(carIndex);
    if (car.health != 0) return;

    ++car.knockoutTicks;
    if (car.knockoutTicks <= KNOCKOUT_GRIMACE_TICKS && car.healthBars > 0) {
        const int emotion = car.healthBars > 1 ? RaceSignals::TEAMICON_EMOTION_DIRECTHIT
                                               : RaceSignals::TEAMICON_EMOTION_SELFDESTRUCTION;
        RaceSignals::setTeamIconEmotion(carIndex, emotion, HIT_EMOTION_FRAMES);
    }
    if (car.knockoutTicks <= KNOCKOUT_TICKS) return;

    if (car.healthBars > 1) {
        --car.healthBars;
        revive(car);
        return;
    }

    car.knockoutTicks = 1;
    if (car.isEliminated()) return;

    car.healthBars = 0;
    announceElimination(car);
}

void CarDamage::flashHealing(Car& car) {
    car.healFlashTicks = HEALTH_FLASH_TICKS;
    car.damageFlashTicks = 0;
}

void CarDamage::setCarImpact(int carIndex, int angle, int duration) {
    RaceState::carAt(carIndex).impact = static_cast<std::uint16_t>(((angle << 7) & 0xFF00) + duration);
}

void CarDamage::changeCarImpactOrientation(int carIndex, int orientation) {
    Car& car = RaceState::carAt(carIndex);
    car.impact = static_cast<std::uint16_t>(orientation << 8 | car.impactTimer());
}

void CarDamage::changeCarImpactTimer(int carIndex, int ticks) {
    Car& car = RaceState::carAt(carIndex);
    car.impact = static_cast<std::uint16_t>(ticks > 0 ? (car.impact & 0xFF00) | (ticks & 0xFF) : 0);
}

int CarDamage::getCarDisplace_y(int carIndex) {
    const Car& car = RaceState::carAt(carIndex);
    const bool shakes = ViewHandler::_currentView == CViews::GAME && car.speed > 2.0_fx && car.hasWheels() &&
                        isOnRoughGround(car);
    return shakes ? 2 * (Timing::tickNumber & 1) + FixedPoint::getPositiveRandom(2) : 0;
}

}  // namespace defaultpkg
