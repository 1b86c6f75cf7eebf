#include "com/halvora/platform/host/WindowInput.h"

#include <algorithm>

namespace com::halvora::platform::host {
namespace {

constexpr int MOUSE_TOUCH_ID = 0;

/// Backspace is a desktop's other way back, so it means what Escape does.
constexpr std::pair<SDL_Keycode, Key> KEYS[] = {
    {SDLK_UP, Key::Up},        {SDLK_DOWN, Key::Down},        {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},  {SDLK_RETURN, Key::Enter},     {SDLK_KP_ENTER, Key::Enter},
    {SDLK_SPACE, Key::Space},  {SDLK_ESCAPE, Key::Escape},    {SDLK_HASH, Key::Hash},
    {SDLK_KP_HASH, Key::Hash}, {SDLK_ASTERISK, Key::Star},    {SDLK_KP_MULTIPLY, Key::Star},
    {SDLK_KP_0, Key{'0'}},     {SDLK_BACKSPACE, Key::Escape},
};

std::optional<Key> meaningOf(const SDL_Keysym& key) {
    const bool shifted = (key.mod & KMOD_SHIFT) != 0;
    if (shifted && key.sym == SDLK_3) return Key::Hash;
    if (shifted && key.sym == SDLK_8) return Key::Star;
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return Key{key.sym};
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) return Key{'1' + (key.sym - SDLK_KP_1)};

    for (const auto& [code, meaning] : KEYS) {
        if (code == key.sym) return meaning;
    }
    return std::nullopt;
}

SDL_Sensor* openAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return SDL_SensorOpen(i);
    }
    return nullptr;
}

}  // namespace

SDL_Rect frameAreaIn(int width, int height) {
    const int fittedWidth = std::max(1, std::min(width, height * FRAME_WIDTH / FRAME_HEIGHT));
    const int fittedHeight = std::max(1, std::min(height, width * FRAME_HEIGHT / FRAME_WIDTH));
    return {(width - fittedWidth) / 2, (height - fittedHeight) / 2, fittedWidth, fittedHeight};
}

WindowInput::WindowInput(SDL_Window* window) : _window(window), _accelerometer(openAccelerometer()) {
    // An open sensor subsystem makes SDL poll while it waits; without a sensor the loop should really sleep.
    if (!_accelerometer) _sensors.stop();
    SDL_StopTextInput();
}

void WindowInput::translate(const SDL_Event& event, InputListener& listener) {
    switch (event.type) {
        case SDL_QUIT: listener.quitRequested(); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: translateMouseButton(event.button, listener); break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK) {
                touch(TouchPhase::Moved, MOUSE_TOUCH_ID, {event.motion.x, event.motion.y}, listener);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: translateFinger(event.tfinger, listener); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: translateKey(event.key, listener); break;
        case SDL_SENSORUPDATE:
            listener.accelerated(event.sensor.data[0] / SDL_STANDARD_GRAVITY,
                                 event.sensor.data[1] / SDL_STANDARD_GRAVITY,
                                 event.sensor.data[2] / SDL_STANDARD_GRAVITY);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) listener.focusChanged(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) listener.focusChanged(false);
            break;
        default: break;
    }
}

void WindowInput::translateMouseButton(const SDL_MouseButtonEvent& event, InputListener& listener) {
    if (event.button != SDL_BUTTON_LEFT) return;
    touch(event.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended, MOUSE_TOUCH_ID,
          {event.x, event.y}, listener);
}

void WindowInput::translateFinger(const SDL_TouchFingerEvent& event, InputListener& listener) {
    if (event.type == SDL_FINGERDOWN) {
        int freeId = MOUSE_TOUCH_ID + 1;
        while (std::ranges::any_of(_touchIds, [&](const auto& entry) { return entry.second == freeId; }))
            ++freeId;
        _touchIds.emplace(event.fingerId, freeId);
    }
    const auto finger = _touchIds.find(event.fingerId);
    if (finger == _touchIds.end()) return;

    SDL_Point size{};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    const SDL_Point position{static_cast<int>(event.x * static_cast<float>(size.x)),
                             static_cast<int>(event.y * static_cast<float>(size.y))};
    const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
    touch(phase, finger->second, position, listener);
    if (phase == TouchPhase::Ended) _touchIds.erase(finger);
}

void WindowInput::translateKey(const SDL_KeyboardEvent& event, InputListener& listener) {
    if (event.repeat) return;

    if (event.state == SDL_RELEASED) {
        if (const auto held = _heldKeys.extract(event.keysym.scancode))
            listener.keyChanged(held.mapped(), false);
    } else if (const std::optional<Key> key = meaningOf(event.keysym)) {
        _heldKeys[event.keysym.scancode] = *key;
        listener.keyChanged(*key, true);
    }
}

void WindowInput::touch(TouchPhase phase, int id, SDL_Point inWindow, InputListener& listener) const {
    SDL_Point size{};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    const SDL_Rect area = frameAreaIn(size.x, size.y);

    listener.touchChanged(phase, id,
                          std::clamp((inWindow.x - area.x) * FRAME_WIDTH / area.w, 0, FRAME_WIDTH - 1),
                          std::clamp((inWindow.y - area.y) * FRAME_HEIGHT / area.h, 0, FRAME_HEIGHT - 1));
}

}  // namespace com::halvora::platform::host
