// The bubbles that rise in front of the race, the map and the menus.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class BubbleOverlays {
public:
    /// Each call also moves them up, and drops those that have left the screen.
    static void paintBubbleOverlays(const Reference<Graphics>& g);

    /// Starts a bubble below the screen, if a slot is free.
    static void releaseBubble();

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
