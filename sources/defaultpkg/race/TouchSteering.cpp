// Turns the touches on the race view into the player's input.
#include "defaultpkg/constants/CCarInput.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/TouchZones.h"

namespace defaultpkg {

namespace {

/// While a hit has more ticks than this to run, the player cannot steer.
constexpr int STEERING_RETURNS_AT = 6;
constexpr int LEAVING_MUSIC_FADE_MS = 100;

bool isTouched(const TouchZone& zone) {
    for (int pointer = 0; pointer < Pointers::getPointerCount(); ++pointer) {
        if (GameLogic::insideElement(Pointers::getPointerDownX(pointer), Pointers::getPointerDownY(pointer),
                                     zone.left, zone.top, zone.width, zone.height))
            return true;
    }
    return false;
}

int nextSteeringState(int state, bool left, bool right) {
    if (!left) return right ? GameLogic::STEER_RIGHT_ONLY : GameLogic::STEER_NONE;
    if (!right) return GameLogic::STEER_LEFT_ONLY;

    if (state == GameLogic::STEER_LEFT_ONLY) return GameLogic::STEER_BOTH_RIGHT_WINS;
    if (state == GameLogic::STEER_RIGHT_ONLY) return GameLogic::STEER_BOTH_LEFT_WINS;
    return state;
}

void steer(Car& car) {
    constexpr std::array INPUT_OF_STATE = {0, CCarInput::STEER_LEFT, CCarInput::STEER_RIGHT,
                                           CCarInput::STEER_RIGHT, CCarInput::STEER_LEFT};

    int& state = GameLogic::s_touchScreenSteerInput;
    state = nextSteeringState(state, isTouched(TouchZones::LEFT), isTouched(TouchZones::RIGHT));
    GameLogic::s_pointerSteerButtonPressed = INPUT_OF_STATE[state];
    car.inputFlags |= INPUT_OF_STATE[state];
}

void drive(Car& car) {
    if (isTouched(TouchZones::FIRE)) car.inputFlags |= CCarInput::FIRE;
    if (isTouched(TouchZones::BRAKE)) {
        car.inputFlags |= CCarInput::BRAKE;
        GameLogic::s_isBrakePedalPressed = true;
    }

    // A lone finger on a button does not steer as well.
    if (Pointers::getPointerCount() == 1 && car.hasInput(CCarInput::FIRE | CCarInput::BRAKE)) return;
    if (GameLogic::s_isTouchScreenSteeringEnabled && car.impactTimer() <= STEERING_RETURNS_AT) steer(car);
}

}  // namespace

void GameLogic::handleCarPointerControls() {
    s_pointerSteerButtonPressed = 0;
    if (isTouched(TouchZones::PAUSE)) ViewHandler::trigger(CEvents::TRIGGER_PAUSE_BUTTON);

    if (s_isRaceCompleteIdleMode) {
        if (!Pointers::isAnyPointerPressed()) return;

        AudioControl::stopMusic(LEAVING_MUSIC_FADE_MS);
        ViewHandler::trigger(CEvents::TRIGGER_LEAVE_RESULT);
    } else if (Pointers::isPointerDown()) {
        drive(RaceState::playerCar());
    } else {
        s_isBrakePedalPressed = false;
    }
}

}  // namespace defaultpkg
