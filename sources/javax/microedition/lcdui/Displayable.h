// Something that can fill the display and receive its input.
#pragma once

#include "com/halvora/platform/host/Screen.h"
#include "java/lang/Object.h"

namespace javax::microedition::lcdui {

class Displayable : public virtual java::lang::Object {
public:
    int getWidth() const { return com::halvora::platform::host::FRAME_WIDTH; }
    int getHeight() const { return com::halvora::platform::host::FRAME_HEIGHT; }

    /// Each touch keeps its `pointerId` from press to release.
    virtual void pointerPressed(int /*x*/, int /*y*/, int /*pointerId*/) {}
    virtual void pointerDragged(int /*x*/, int /*y*/, int /*pointerId*/) {}
    virtual void pointerReleased(int /*x*/, int /*y*/, int /*pointerId*/) {}

    virtual void keyPressed(int /*keyCode*/) {}
    virtual void keyReleased(int /*keyCode*/) {}

    /// On becoming current, and whenever the application has become active again.
    virtual void showNotify() {}

    /// On giving way to another displayable.
    virtual void hideNotify() {}

    virtual void sizeChanged(int /*width*/, int /*height*/) {}
};

}  // namespace javax::microedition::lcdui
