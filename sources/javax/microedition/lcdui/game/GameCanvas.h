// A canvas that paints when it likes and presents each frame itself.
#pragma once

#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/GraphicsFlusher.h"

namespace javax::microedition::lcdui::game {

class GameCanvas : public Canvas {
public:
    /// Always the same context, with its origin, clip and colour as they were left.
    Reference<Graphics> getGraphics() const { return GraphicsFlusher::getInstance().graphics(); }

    void flushGraphics() const { GraphicsFlusher::getInstance().flush(); }
};

}  // namespace javax::microedition::lcdui::game
