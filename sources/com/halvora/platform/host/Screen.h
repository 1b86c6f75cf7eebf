// Where frames go, and where input comes from.
#pragma once

#include <memory>
#include <optional>

#include "com/halvora/platform/host/Bitmap.h"
#include "com/halvora/platform/host/Clock.h"

namespace com::halvora::platform::host {

/// The size of the frame that is drawn into, whatever the size of the window.
constexpr int FRAME_WIDTH = 480;
constexpr int FRAME_HEIGHT = 320;

enum class Renderer { OpenGL, Software };

/// The keys that have a meaning. Those of a phone's keypad have the value of their character: `Key{'7'}`.
enum class Key { Up = 1, Down, Left, Right, Enter, Space, Escape, Hash = '#', Star = '*' };

enum class TouchPhase { Began, Moved, Ended };

class InputListener {
public:
    virtual ~InputListener() = default;

    /// In frame pixels. An id is 0 or more and stays the same from `Began` to `Ended`.
    virtual void touchChanged(TouchPhase phase, int id, int x, int y) = 0;
    virtual void keyChanged(Key key, bool down) = 0;
    virtual void focusChanged(bool focused) = 0;

    /// In multiples of the earth's gravity.
    virtual void accelerated(float x, float y, float z) = 0;

    /// The window was closed, or the process got SIGINT or SIGTERM.
    virtual void quitRequested() = 0;
};

/// As it stands, a screen that nobody sees or touches.
class Screen {
public:
    virtual ~Screen() = default;

    /// With OpenGL, an ES 1.1 context is current, with the frame and its depth buffer bound, while this
    /// lives.
    virtual Renderer renderer() const { return Renderer::Software; }

    /// Shows what OpenGL has drawn into the frame. The context's state is left as it was.
    virtual void presentOpenGLFrame() {}
    virtual void presentBitmap(const Bitmap& /*frame*/) {}

    /// Sleeps until input arrives or `timeout` has passed, and hands on all that has arrived.
    virtual void deliverInput(InputListener& /*listener*/, std::optional<Microseconds> /*timeout*/) {}
};

/// A window on the desktop. Without an ES 1.1 context it says so and takes the software renderer.
/// Null, with the reason logged, when there can be no window at all.
std::unique_ptr<Screen> openWindow(const char* title, Renderer wanted);

/// Shows the text in a box of its own on the desktop, and waits until the player closes it. Does nothing
/// where there is no display; where there is one but the box cannot be shown, the log says why. Log the
/// text itself first.
void showMessageBox(const char* title, const char* text);

/// A frame that needs no display. It falls back as `openWindow` does, and is never null.
std::unique_ptr<Screen> openOffscreen(Renderer wanted);

/// The address of an OpenGL ES extension function in the current context.
void* findOpenGLFunction(const char* name);

template <typename Function>
Function openGLFunction(const char* name) {
    return reinterpret_cast<Function>(findOpenGLFunction(name));
}

}  // namespace com::halvora::platform::host
