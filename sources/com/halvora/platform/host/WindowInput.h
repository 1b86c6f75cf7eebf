// Turns a window's events into the touches and keys of the frame that it shows.
#pragma once

#include <map>

#include "com/halvora/platform/host/Screen.h"
#include "com/halvora/platform/host/Sdl.h"

namespace com::halvora::platform::host {

/// The largest area of the frame's shape that fits a window of this size, centred.
SDL_Rect frameAreaIn(int width, int height);

class WindowInput {
public:
    explicit WindowInput(SDL_Window* window);

    void translate(const SDL_Event& event, InputListener& listener);

private:
    void translateMouseButton(const SDL_MouseButtonEvent& event, InputListener& listener);
    void translateFinger(const SDL_TouchFingerEvent& event, InputListener& listener);
    void translateKey(const SDL_KeyboardEvent& event, InputListener& listener);
    void touch(TouchPhase phase, int id, SDL_Point inWindow, InputListener& listener) const;

    SDL_Window* _window;
    SdlSubsystem _sensors{SDL_INIT_SENSOR};
    Owned<SDL_Sensor, SDL_SensorClose> _accelerometer;

    std::map<SDL_FingerID, int> _touchIds;

    /// What each held key meant when it went down; Shift may have changed since.
    std::map<SDL_Scancode, Key> _heldKeys;
};

}  // namespace com::halvora::platform::host
