// Owns the renderer of the host's screen, and ends each frame.
#pragma once

#include <functional>

#include "javax/microedition/lcdui/Graphics.h"

namespace javax::microedition::lcdui {

class GraphicsFlusher {
public:
    /// Made on first use, with the renderer that suits the host's screen.
    static GraphicsFlusher& getInstance();
    static void deleteInstance();

    const Reference<Graphics>& graphics() const { return _graphics; }

    /// The shell's turn at each frame, after the canvas has painted and before the frame is shown.
    void setFrameListener(std::function<void(Graphics&)> listener) { _frameListener = std::move(listener); }

    void flush();

private:
    GraphicsFlusher();

    Reference<Graphics> _graphics;
    std::function<void(Graphics&)> _frameListener;
};

}  // namespace javax::microedition::lcdui
