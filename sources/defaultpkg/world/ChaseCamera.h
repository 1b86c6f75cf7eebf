// The camera that follows the player's car.
#pragma once

#include <array>

#include "defaultpkg/base/Runtime.h"
#include "defaultpkg/world/WorldSpace.h"
#include "javax/microedition/m3g/Camera.h"

namespace defaultpkg {

/// Its angles have 512 units to the turn, and run from +x towards +y.
class ChaseCamera {
public:
    static constexpr float FOV_LANDSCAPE = 45;
    static constexpr float NEARCLIP = 1;
    static constexpr float FARCLIP = 45;

    static constexpr int UNSET = -1;

    static inline bool _cameraInitialized = false;
    static inline int _viewAngle = UNSET;
    static inline WorldVector _postEye;

    /// The eye on the track plane, 16.16.
    static inline int _eyeGameCoords_x = 0;
    static inline int _eyeGameCoords_y = 0;

    /// Where `projectGamePointToScreen` leaves its result.
    static inline int _pointCenter_x = 0;
    static inline int _pointCenter_y = 0;

    static constexpr Vector direction(int angle, int length) {
        return {FixedPoint::cos(angle, length), FixedPoint::sin(angle, length)};
    }

    static void initCamera();

    /// The next frame places the camera afresh, without smoothing.
    static void resetCamera() { _viewAngle = _veloAngle = UNSET; }

    /// Moves the camera on by one frame, after the player's 16.16 position.
    static void updateView(int x, int y, int heading, bool isRaceFinished);

    /// Turns the camera, and with it the frustum. Looking straight along `up` leaves it as it was.
    static void lookAt(WorldVector eye, WorldVector target, WorldVector up);

    // Centres are relative to the eye.
    // Quirk: the frustum is about twice too wide, and has no far plane. The sizes of what is tested allow for
    // it.
    static bool boxInFrustum(WorldVector centre, WorldVector extent);
    static bool sphereInFrustum(WorldVector centre, float radius);

    /// For the point `heightOffset` units of the scene above the ground.
    static void projectGamePointToScreen(int x, int y, int heightOffset);

protected:
    static void initStatics();
    static void releaseStatics();

private:
    using Transform = javax::microedition::m3g::Transform;

    struct Plane {
        WorldVector normal;
        float offset;

        float distanceTo(WorldVector point) const { return normal.dot(point) + offset; }
    };

    static int nextViewAngle(int heading, bool isRaceFinished);
    static void calculateFrustum();
    /// Scales plane `index` so that its normal has unit length, and its distances are in units of the scene.
    static void normalizePlane(int index);

    static inline Reference<javax::microedition::m3g::Camera> _camera;
    static inline Reference<Transform> _worldTransform;  ///< the camera's rotation
    static inline Transform _projectionTransform;        ///< from the eye's surroundings to the screen
    static inline std::array<Plane, 6> _frustum;

    static inline int _veloAngle = UNSET;  ///< the smoothed direction of travel
    static inline float _postTarget_y = 0;
};

}  // namespace defaultpkg
