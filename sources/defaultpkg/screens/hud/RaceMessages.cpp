#include "defaultpkg/screens/hud/RaceMessages.h"

#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/screens/RaceView.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {
namespace {

constexpr int MIDDLE = SCREEN_HEIGHT / 2;

/// The warning comes after this many frames in the wrong direction, and outlasts them by as many.
constexpr int WRONG_WAY_FRAMES = 11;
constexpr int FRAMES_AFTER_REVERSING = 40;  ///< once the car has crossed a checkpoint backwards
constexpr int WRONG_WAY_ANGLE = 160;

void paintString(int id, int y = MIDDLE) {
    RaceMessages::paintMessage(Strings::getString(id), y);
}

int lineHeight() {
    return TextMetrics::getFontHeight(CFonts::MEDIUMSHADOW);
}

bool isFacingAwayFromCheckpoint(const Car& car, int checkpointCount) {
    const int checkpoint = (car.playerCheckpoint + 1) % checkpointCount;
    const Vector middle = centerOfCell(Level::s_checkPoints[2 * checkpoint]) / 2 +
                          centerOfCell(Level::s_checkPoints[2 * checkpoint + 1]) / 2;

    const int direction = VectorMath::headingOf(middle - car.body().position());
    return FixedPoint::abs(VectorMath::getRelativeAngleBetweenTwoAngles(
               direction, car.body().headingAngle())) > WRONG_WAY_ANGLE;
}

void paintQuestion(int id) {
    RaceView::paintViewport();
    paintString(id);
    game().paintButtons();
}

}  // namespace

void RaceMessages::paintMessage(const Reference<String>& text, int y) {
    TextDrawing::drawString(CFonts::MEDIUMSHADOW, text, SCREEN_WIDTH / 2, y, ANCHOR_CENTER);
}

void RaceMessages::paintRaceStartCountdown() {
    if (RaceSignals::_raceStartCountdownMessageTimer >= RaceSignals::START_COUNTDOWN_FRAMES) return;

    paintString(RaceSignals::isRaceStartCountdown() ? CStrings::GET_READY : CStrings::GO);
}

void RaceMessages::paintWrongwayText() {
    const int checkpointCount = Level::s_numCheckpointVertices / 2;
    if (checkpointCount == 0 || RaceSignals::_raceStartCountdownMessageTimer != 0 ||
        RaceSignals::_weaponUpgradeDisplayTimer != 0 || RaceSignals::_raceFinishMessageTimer != 0)
        return;

    const Car& car = RaceState::playerCar();
    if (isFacingAwayFromCheckpoint(car, checkpointCount)) {
        if (++_wrongWayTimer < WRONG_WAY_FRAMES) return;
        _wrongWayTimer = car.wrongWay < 0 ? FRAMES_AFTER_REVERSING : WRONG_WAY_FRAMES;
    } else {
        // Quirk: a turn too short to raise the warning still shows it, for as long, afterwards.
        if (_wrongWayTimer == 0) return;
        --_wrongWayTimer;
    }
    paintString(CStrings::WRONG_WAY, 92 + 280 * lineHeight() / 256);
}

void RaceMessages::paintRaceFinishedMessage() {
    const int offset = 3 * lineHeight() / 4;

    if (!RaceState::isTimeAttack()) {
        const int position = RaceSignals::_raceFinishMessagePosition;
        if (position == RaceSignals::FINISH_ELIMINATED) paintString(CStrings::ELIMINATED, MIDDLE + offset);
        if (position == RaceSignals::FINISH_BY_KNOCKOUT)
            paintString(CStrings::WON_BY_KNOCK_OUT, MIDDLE + offset);
    }
    paintString(CStrings::RACE_OVER, MIDDLE - offset);
}

void RaceMessages::paintRaceCompleteMessage() {
    const int offset = (lineHeight() + lineHeight() / 4) / 2;
    paintString(CStrings::RACE_COMPLETE, MIDDLE - offset);
    paintString(CStrings::TOUCH_TO_CONTINUE, MIDDLE + offset);
}

void RaceMessages::paintRaceQuitConfirmScreen(int question) {
    paintQuestion(question);
}

// Each way out of a race paints its own question, which names where a yes leads: the main menu or the
// world map.
void RaceMessages::paintView_RaceQuitToMenuConfirm() {
    paintRaceQuitConfirmScreen(CStrings::QUIT_QUESTION);
}

void RaceMessages::paintView_RaceQuitToMapConfirm() {
    paintRaceQuitConfirmScreen(CStrings::QUIT_TO_MAP_QUESTION);
}

void RaceMessages::paintRaceRestartConfirmScreen() {
    paintQuestion(CStrings::RESTART_QUESTION);
}

}  // namespace defaultpkg
