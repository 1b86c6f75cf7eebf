// A screen-sized window on the map, as a view from above would show it. Nothing paints from it.
#pragma once

namespace defaultpkg {

class MapWindow {
public:
    /// Its centre, 16.16.
    static inline int _anchor_x = 0;
    static inline int _anchor_y = 0;

    /// Its top left corner, in whole units.
    static inline int _viewportAnchor_x = 0;
    static inline int _viewportAnchor_y = 0;

    static inline int _firstVisibleCol = 0;
    static inline int _lastVisibleCol = 0;
    static inline int _firstVisibleRow = 0;
    static inline int _lastVisibleRow = 0;

    /// Moves the window after a position, and a little ahead of its velocity.
    static void moveAnchor(int x, int y, int dx, int dy);
    static void updateAnchor(int x, int y);
    static void updateViewportLocation();

protected:
    static void initStatics();
    static void releaseStatics() {}

private:
    static inline int _lastMovement_x = 0;
    static inline int _lastMovement_y = 0;
};

}  // namespace defaultpkg
