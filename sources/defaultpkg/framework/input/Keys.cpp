#include "defaultpkg/framework/input/Keys.h"

#include <algorithm>

#include "defaultpkg/constants/CDirections.h"
#include "defaultpkg/framework/application/Lifecycle.h"
#include "defaultpkg/framework/input/KeySequences.h"
#include "defaultpkg/framework/text/Lists.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {
namespace {

using javax::microedition::lcdui::Canvas;

constexpr bool hasKeyBit(int keyCode) {
    return keyCode >= -255 && keyCode <= 255;
}

constexpr std::size_t keyBit(int keyCode) {
    return keyCode & 511;
}

constexpr std::uint64_t actionBit(int action) {
    return std::uint64_t{1} << action;
}

/// In order of precedence.
constexpr std::pair<int, int> DIRECTION_OF_ACTION[] = {
    {Canvas::UP, CDirections::UP},
    {Canvas::DOWN, CDirections::DOWN},
    {Canvas::LEFT, CDirections::LEFT},
    {Canvas::RIGHT, CDirections::RIGHT},
};

}  // namespace

void Keys::_keyPressed(int keyCode) {
    if (keyCode == 0) return;

    recordKey(keyCode);
    if (game()._handleSoftKey(keyCode)) return;

    const int action = getGameAction(keyCode);
    if (action != 0) recordAction(action);
    KeySequences::_checkCheat(keyCode);

    // A volume steps at once, as the other keys act at once, so that a key pressed right after finds the
    // step done, on its own row.
    Commands::_stepSelectedOption(keyCode, action);

    // The first of these that consumes the key ends its way.
    if (ViewHandler::_lastTrigger != CEvents::NONE && ViewHandler::_triggerNow(ViewHandler::_lastTrigger))
        return;
    if (Lists::_handleMenu()) return;
    if (action != 0 && Commands::_sendActionEvent(action)) return;
    ViewHandler::_triggerNow(CEvents::TRIGGER_KEY);
}

void Keys::recordKey(int keyCode) {
    _lastKeyPress = keyCode;
    _lastKeyPressTime = Timing::getGlobalTime();
    if (!hasKeyBit(keyCode)) return;

    _keyPresses.set(keyBit(keyCode));
    _keyPressesOnCurrentTick.set(keyBit(keyCode));
    _keyReleases.reset(keyBit(keyCode));
}

void Keys::recordAction(int action) {
    _actions |= actionBit(action);
    _actionsOnCurrentTick |= actionBit(action);
    _actionReleases &= ~actionBit(action);
}

void Keys::_keyReleased(int keyCode) {
    if (keyCode == 0) return;
    _lastKeyReleaseTime = Timing::getGlobalTime();

    if (hasKeyBit(keyCode)) {
        const std::size_t bit = keyBit(keyCode);
        if (_keyPressesOnCurrentTick[bit]) {
            _keyReleases.set(bit);
        } else {
            _keyPresses.reset(bit);
        }
    }

    const int action = getGameAction(keyCode);
    if (action == 0) return;
    if (_actionsOnCurrentTick & actionBit(action)) {
        _actionReleases |= actionBit(action);
    } else {
        _actions &= ~actionBit(action);
    }
}

void Keys::resetTickInput() {
    _actions &= ~_actionReleases;
    _actionReleases = _actionsOnCurrentTick = 0;

    _keyPresses &= ~_keyReleases;
    _keyReleases = _keyPressesOnCurrentTick = {};
}

void Keys::resetAllKeys() {
    _keyPresses = _keyPressesOnCurrentTick = _keyReleases = {};
}

int Keys::getGameAction(int keyCode) {
    return keyCode == 0 ? Canvas::FIRE : Lifecycle::appCanvas->getGameAction(keyCode);
}

bool Keys::isKeyPressed(int keyCode) {
    return hasKeyBit(keyCode) && _keyPresses[keyBit(keyCode)];
}

bool Keys::isActionButtonPressed() {
    return _actions & actionBit(Canvas::FIRE);
}

int Keys::getCurrentDirection() {
    for (const auto& [action, direction] : DIRECTION_OF_ACTION) {
        if (_actions & actionBit(action)) return direction;
    }
    return CDirections::NONE;
}

int Keys::_scrollUpDown(int index, int count, bool wrap) {
    const int direction = getCurrentDirection();
    if (direction != CDirections::UP && direction != CDirections::DOWN) return index;

    resetAllActions();
    resetAllKeys();
    if (count <= 0) return 0;

    const int moved = index + (direction == CDirections::UP ? -1 : 1);
    if (moved < 0) return wrap ? count - 1 : 0;
    if (moved >= count) return wrap ? 0 : count - 1;
    return moved;
}

int Keys::shouldDoDelayedKeyDrivenAction(int lastActionTime, int delay) {
    const bool isNewPress = _lastKeyPressTime != lastActionTime;
    const bool repeats =
        _lastKeyPressTime >= _lastKeyReleaseTime && Timing::getGlobalTime() - _lastKeyPressTime >= delay;
    return isNewPress || repeats ? _lastKeyPressTime : -_lastKeyPressTime;
}

void Keys::initStatics() {
    _actions = _actionsOnCurrentTick = _actionReleases = 0;
    _lastKeyPress = _lastKeyPressTime = _lastKeyReleaseTime = 0;
    resetAllKeys();
}

}  // namespace defaultpkg
