// The backdrop of the menus: a drifting pattern and rising bubbles.
#pragma once

namespace defaultpkg {

class MenuBackground {
public:
    /// Each call also moves the pattern on by a pixel, and now and then releases a bubble.
    static void paintMenuBackground();

    /// Paints the bubbles, and releases another once in `period` calls.
    static void paintMenuBubbles(int period = 7);

protected:
    static void initStatics();
    static void releaseStatics() {}

private:
    static inline int menuBackgroundTile_x = 0;
    static inline int menuBackgroundTile_y = 0;

    /// Paints since the last bubble.
    static inline int _bubbleCounter = 0;
};

}  // namespace defaultpkg
