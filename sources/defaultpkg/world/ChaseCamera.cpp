#include "defaultpkg/world/ChaseCamera.h"

#include <algorithm>

#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/world/HeightField.h"
#include "defaultpkg/world/SceneAssets.h"
#include "java/lang/Math.h"

namespace defaultpkg {
namespace {

/// How far behind the car the eye stands at rest, and how far ahead it looks.
constexpr int DISTANCE = 160.0_fx;
constexpr float EYE_HEIGHT = 9;

// Angle units a frame.
constexpr int INTRO_ORBIT = 4;
constexpr int FINISH_ORBIT = 2;

/// From 0 when the car grips to 1 in a full slide, which pulls the camera back and round.
float slideBlend(const Car& car) {
    if (car.driftLimit == 0) return 0;

    const auto toFloat = [](int fixed) { return static_cast<float>(fixed) * FIXED_TO_FLOAT; };
    const float ratio = toFloat(VectorMath::saturateF(car.speed)) *
                        toFloat(FixedPoint::abs(car.driftAmount)) / toFloat(car.driftLimit);
    const float share = std::clamp(ratio, 0.0F, 1.0F);
    return share * share;
}

/// Follows the faster the wider the gap is, up to `widestGap`. Quirk: the gap is not taken round the circle.
int followAngle(int current, int wanted, int widestGap) {
    const int kept =
        FixedPoint::fraction(224 - std::min(FixedPoint::abs(wanted - current), widestGap) / 2, 256);
    return VectorMath::roundFixed(VectorMath::interpolateBetweenAnglesF(wanted << 16, current << 16, kept)) &
           FixedPoint::ANGLE_MASK;
}

Vector between(Vector from, Vector to, int share) {
    return {VectorMath::lerpF(from.x, to.x, share), VectorMath::lerpF(from.y, to.y, share)};
}

float smoothed(float previous, float wanted) {
    return (wanted + 5 * previous) / 6;
}

/// A point at the eye's depth has no place on the screen; it ends up far off it, with room to add to.
int toPixels(float coordinate, float w, int scale) {
    constexpr int FAR_OFF = 1 << 20;
    if (w == 0) return FAR_OFF;
    return std::clamp(java::lang::Math::saturatingInt(coordinate / w * static_cast<float>(scale)), -FAR_OFF,
                      FAR_OFF);
}

}  // namespace

void ChaseCamera::initStatics() {
    releaseStatics();
    resetCamera();
    _cameraInitialized = false;
    _postEye = {};
    _postTarget_y = 0;
    _eyeGameCoords_x = _eyeGameCoords_y = _pointCenter_x = _pointCenter_y = 0;
    _projectionTransform.setIdentity();
    _frustum = {};
}

void ChaseCamera::releaseStatics() {
    _camera = nullptr;
    _worldTransform = nullptr;
}

void ChaseCamera::initCamera() {
    if (!_camera) {
        _camera = makeReference<m3g::Camera>();
        _worldTransform = makeReference<Transform>();
        SceneAssets::_gameWorld->addChild(_camera);
    }
    _camera->setPerspective(FOV_LANDSCAPE, static_cast<float>(SCREEN_WIDTH) / SCREEN_HEIGHT, NEARCLIP,
                            FARCLIP);
    SceneAssets::_gameWorld->setActiveCamera(_camera);

    _cameraInitialized = true;
    resetCamera();
}

int ChaseCamera::nextViewAngle(int heading, bool isRaceFinished) {
    // A race opens with a look at the car from the front.
    if (_viewAngle == UNSET) return heading + FixedPoint::HALF_TURN;

    if (ViewHandler::_currentView == CViews::GAME_INTRO_WAIT)
        return (_viewAngle + INTRO_ORBIT) & FixedPoint::ANGLE_MASK;
    if (ViewHandler::_currentView != CViews::GAME) return _viewAngle;
    return isRaceFinished ? (_viewAngle + FINISH_ORBIT) & FixedPoint::ANGLE_MASK
                          : followAngle(_viewAngle, heading, 63);
}

void ChaseCamera::updateView(int x, int y, int heading, bool isRaceFinished) {
    const Car& car = RaceState::playerCar();
    const bool isFirstFrame = _viewAngle == UNSET;
    const bool isRacing = ViewHandler::_currentView == CViews::GAME && !isRaceFinished;

    const int travel = VectorMath::angle(car.body().vx, car.body().vy);
    _veloAngle = isRacing && _veloAngle != UNSET ? followAngle(_veloAngle, travel, 127) : travel;
    _viewAngle = nextViewAngle(heading, isRaceFinished);

    const float slide = slideBlend(car);
    const int distance = DISTANCE + static_cast<int>(160 * slide * 0.66F * 65536);
    const int lean = isRaceFinished ? 0 : static_cast<int>(slide * 0.5F * 65536);

    const Vector position{x, y};
    const Vector eye =
        between(position - direction(_viewAngle, distance), position - direction(_veloAngle, distance), lean);
    const Vector target =
        between(position + direction(_viewAngle, DISTANCE), position + direction(_veloAngle, DISTANCE), lean);

    const float ground = HeightField::groundAt(position).y;
    const float height = ground + EYE_HEIGHT + (1 - slide);
    _postEye = toWorld(eye, isFirstFrame ? height : smoothed(_postEye.y, height));
    _postTarget_y = isFirstFrame ? ground : smoothed(_postTarget_y, ground);
    _eyeGameCoords_x = eye.x;
    _eyeGameCoords_y = eye.y;

    lookAt(_postEye, toWorld(target, _postTarget_y), {0, 1, 0});
    _camera->setTransform(_worldTransform);
    _camera->setTranslation(_postEye.x, _postEye.y, _postEye.z);
}

void ChaseCamera::lookAt(WorldVector eye, WorldVector target, WorldVector up) {
    if ((target - eye).cross(up).length() > 0) {
        const WorldVector ahead = (target - eye).normalised();
        const WorldVector side = ahead.cross(up).normalised();
        const WorldVector top = side.cross(ahead).normalised();

        _worldTransform->set(Transform::fromRows({side.x, top.x, -ahead.x, 0,  //
                                                  side.y, top.y, -ahead.y, 0,  //
                                                  side.z, top.z, -ahead.z, 0,  //
                                                  0, 0, 0, 1}));
    }
    calculateFrustum();
}

void ChaseCamera::calculateFrustum() {
    _projectionTransform = *_worldTransform;
    _projectionTransform.mulLeft(_camera->getProjection());
    _projectionTransform.transpose();

    // Each plane is where one coordinate reaches w, or -w. Which of a pair comes first does not matter: the
    // tests of the frustum want a point or box inside every plane, in whatever order.
    for (int index = 0; index < std::ssize(_frustum); ++index) {
        const int axis = index / 2;
        const float sign = index % 2 == 0 ? -1 : 1;
        const auto element = [&](int column) {
            return _projectionTransform.at(3, column) + sign * _projectionTransform.at(axis, column);
        };

        _frustum[index] = {{element(0), element(1), element(2)}, element(3)};
        normalizePlane(index);
    }
}

void ChaseCamera::normalizePlane(int index) {
    Plane& plane = _frustum[index];
    const float scale = 1 / plane.normal.length();
    plane = {plane.normal * scale, plane.offset * scale};
}

bool ChaseCamera::boxInFrustum(WorldVector centre, WorldVector extent) {
    return std::ranges::all_of(_frustum, [&](const Plane& plane) {
        const WorldVector furthestIn{std::copysign(extent.x, plane.normal.x),
                                     std::copysign(extent.y, plane.normal.y),
                                     std::copysign(extent.z, plane.normal.z)};
        return plane.distanceTo(centre + furthestIn) > 0;
    });
}

bool ChaseCamera::sphereInFrustum(WorldVector centre, float radius) {
    return std::ranges::all_of(_frustum,
                               [&](const Plane& plane) { return plane.distanceTo(centre) > -radius; });
}

void ChaseCamera::projectGamePointToScreen(int x, int y, int heightOffset) {
    const WorldVector point =
        HeightField::groundAt({x, y}) + WorldVector{0, static_cast<float>(heightOffset), 0} - _postEye;
    const auto coordinate = [&](int row) {
        const Transform& matrix = _projectionTransform;
        return WorldVector{matrix.at(row, 0), matrix.at(row, 1), matrix.at(row, 2)}.dot(point) +
               matrix.at(row, 3);
    };

    // The whole screen rather than half of it, to make up for the wide frustum.
    _pointCenter_x = SCREEN_WIDTH / 2 + toPixels(coordinate(0), coordinate(3), SCREEN_WIDTH);
    _pointCenter_y = SCREEN_HEIGHT / 2 + toPixels(-coordinate(1), coordinate(3), SCREEN_HEIGHT);
}

}  // namespace defaultpkg
