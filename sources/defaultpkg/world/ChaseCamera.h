// The camera that follows the player's car.
#pragma once

namespace defaultpkg {

class ChaseCamera {
public:
    /// The eye on the track plane, 16.16.
    static inline int _eyeGameCoords_x = 0;
    static inline int _eyeGameCoords_y = 0;

    /// Where `projectGamePointToScreen` leaves its result, in pixels.
    static inline int _pointCenter_x = 0;
    static inline int _pointCenter_y = 0;

    static void projectGamePointToScreen(int x, int y, int height);

    /// The next frame places the camera afresh, without smoothing.
    static void resetCamera();

    /// Moves the window of visible tiles after a position and its velocity.
    static void moveAnchor(int x, int y, int dx, int dy);

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
