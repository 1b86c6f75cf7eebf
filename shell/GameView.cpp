#include "shell/GameView.h"

#include <algorithm>

#include "defaultpkg/constants/CViews.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/Display.h"

namespace shell {
namespace {

using defaultpkg::CViews;
using host::Key;
using host::TouchPhase;
using javax::microedition::lcdui::Canvas;
using javax::microedition::lcdui::Display;

/// A race takes several fingers at once and a mouse is only one, so these keys press its buttons.
struct KeyFinger {
    Key key;
    int x, y;
};

constexpr KeyFinger KEY_FINGERS[] = {
    {Key::Left, 32, 160},    // steer left
    {Key::Right, 448, 160},  // steer right
    {Key::Down, 240, 305},   // brake
    {Key::Space, 440, 305},  // fire
    {Key::Escape, 38, 300},  // pause
};

/// Well above the id of any real touch.
int touchIdOf(Key key) {
    return 100 + static_cast<int>(key);
}

/// The race's last words ask for a touch, which any of its buttons gives. There Enter goes on as it does on
/// the cards that follow, with the finger that Space is; in the race itself it stays the canvas's fire key.
Key fingerKeyOf(Key key, bool raceHasEnded) {
    return key == Key::Enter && raceHasEnded ? Key::Space : key;
}

/// The cards that follow a race go on with a tap on their button or with Enter. The race's last words ask
/// for Space, so on these Space is the fire key that Enter is. So it is on a box that comes up after those
/// words, over the race or on the map it leads back to; one in the middle of a race ignores it, since there
/// Space is the fire button's finger and may still be held.
bool spaceIsFireIn(int view, bool raceHasEnded) {
    switch (view) {
        case CViews::RACE_END_ANIMATION:
        case CViews::GAME_END_ANIMATION: return true;
        case CViews::TUTORIAL_MESSAGE:
        case CViews::TUTORIAL_MESSAGE_WORLD_MAP:
        case CViews::CONGRATULATIONS_TEXT_BOX_WORLD_MAP: return raceHasEnded;
        default: return false;
    }
}

/// 0 for a key that the canvas does not hear of in that view.
int keyCodeOf(Key key, int view, bool raceHasEnded) {
    switch (key) {
        case Key::Up: return Canvas::KEY_UP;
        case Key::Down: return Canvas::KEY_DOWN;
        case Key::Left: return Canvas::KEY_LEFT;
        case Key::Right: return Canvas::KEY_RIGHT;
        case Key::Enter: return Canvas::KEY_FIRE;
        case Key::Space: return spaceIsFireIn(view, raceHasEnded) ? Canvas::KEY_FIRE : 0;
        case Key::Escape: return Canvas::KEY_BACK;  // in a race, the pause button's finger instead
        default: return static_cast<int>(key);
    }
}

bool keysAreFingersIn(int view) {
    return view == CViews::GAME || view == CViews::GAME_INTRO_WAIT;
}

auto currentDisplayable() {
    return Display::getDisplay(nullptr)->getCurrent();
}

}  // namespace

void GameView::touchChanged(TouchPhase phase, int id, int x, int y) {
    const auto displayable = currentDisplayable();
    const bool inSequence = _touches.contains(id) != (phase == TouchPhase::Began);
    if (!displayable || !inSequence) return;

    _touches[id] = {x, y};
    switch (phase) {
        case TouchPhase::Began: displayable->pointerPressed(x, y, id); break;
        case TouchPhase::Moved: displayable->pointerDragged(x, y, id); break;
        case TouchPhase::Ended:
            _touches.erase(id);
            displayable->pointerReleased(x, y, id);
            break;
    }
}

void GameView::keyChanged(Key key, bool down) {
    if (!down) {
        liftFinger(key);
        releaseKey(key);
        return;
    }
    if (keysAreFingersIn(_currentView) && pressFinger(key)) return;

    // The code is kept for the release, since the view may have changed by then.
    const auto displayable = currentDisplayable();
    const int code = keyCodeOf(key, _currentView, _raceHasEnded);
    if (displayable && code != 0 && _keysAsKeys.emplace(key, code).second) displayable->keyPressed(code);
}

void GameView::pressKeyOnSuspendedGame(Key key) {
    const auto displayable = currentDisplayable();
    const int code = key == Key::Space ? Canvas::KEY_FIRE : keyCodeOf(key, _currentView, _raceHasEnded);
    if (displayable && code != 0) displayable->keyPressed(code);
}

std::optional<GameView::Point> GameView::positionOf(int id) const {
    if (!_touches.contains(id)) return std::nullopt;
    return _touches.at(id);
}

void GameView::setCurrentView(int view, bool raceHasEnded) {
    _currentView = view;
    _raceHasEnded = raceHasEnded;
    if (keysAreFingersIn(view)) return;
    while (!_keysAsFingers.empty()) liftFinger(*_keysAsFingers.begin());
}

void GameView::releaseAll() {
    _keysAsFingers.clear();
    for (const auto& [id, point] : std::map(_touches)) touchChanged(TouchPhase::Ended, id, point.x, point.y);
    while (!_keysAsKeys.empty()) releaseKey(_keysAsKeys.begin()->first);
}

bool GameView::pressFinger(Key key) {
    const auto* finger = std::ranges::find(KEY_FINGERS, fingerKeyOf(key, _raceHasEnded), &KeyFinger::key);
    if (finger == std::end(KEY_FINGERS)) return false;

    _keysAsFingers.insert(key);
    touchChanged(TouchPhase::Began, touchIdOf(key), finger->x, finger->y);
    return true;
}

void GameView::liftFinger(Key key) {
    if (!_keysAsFingers.erase(key)) return;
    const Point point = _touches[touchIdOf(key)];
    touchChanged(TouchPhase::Ended, touchIdOf(key), point.x, point.y);
}

void GameView::releaseKey(Key key) {
    const auto pressed = _keysAsKeys.find(key);
    if (pressed == _keysAsKeys.end()) return;
    const int code = pressed->second;
    _keysAsKeys.erase(pressed);
    currentDisplayable()->keyReleased(code);
}

}  // namespace shell
