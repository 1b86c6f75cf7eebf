// One whole frame of the canvas: the view, and over it the curtain of a suspended game, the developer's check
// screens and touch keypad.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class CanvasOverlays {
public:
    /// Leaves the frame's graphics null.
    static void _paintAppCanvas(const Reference<Graphics>& g, int width, int height);

    /// Tells the player that the game is suspended, and how to go on. It needs nothing that is loaded.
    static void _paintPauseCurtain(const Reference<Graphics>& g);

    /// The keypad lets developer codes be typed on a touch screen. It opens on a press of three seconds in
    /// the top left corner, followed at once by a tap there.
    static void _paintPointerDebugEntryScreen(const Reference<Graphics>& g);

protected:
    static void initStatics();
    static void releaseStatics() {}

private:
    static void resetKeypad();
    static void followKeypadGesture();
    static void paintKeypad();
    static void paintKeypadKey(std::u16string_view label);

    static inline int _pointerCheatState = 0;  ///< steps of the gesture that are done
    static inline int _pointerCheatTime = 0;   ///< of the last step, in ms on the application clock
};

}  // namespace defaultpkg
