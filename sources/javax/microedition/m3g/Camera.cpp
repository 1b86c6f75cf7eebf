#include "javax/microedition/m3g/Camera.h"

#include <cmath>

#include "com/halvora/m3g/M3GInputStream.h"
#include "java/lang/Math.h"
#include "javax/microedition/m3g/AnimationTrack.h"

namespace javax::microedition::m3g {
namespace {

constexpr int FLAT_DEPTH_OFFSET = 0x10000;
constexpr float PERSPECTIVE_DEPTH_SCALE = 0x18000;
constexpr float WIDEST_VIEW = 180;

// clang-format off
Transform perspectiveMatrix(float degrees, float aspect, float near, float far) {
    const float focal = 1 / std::tan(degrees * (com::halvora::m3g::RADIANS_PER_DEGREE / 2));
    const float depth = far - near;
    return Transform::fromRows({focal / aspect, 0,     0,                     0,
                                0,              focal, 0,                     0,
                                0,              0,     -(near + far) / depth, -2 * far * near / depth,
                                0,              0,     -1,                    0});
}

Transform parallelMatrix(float height, float aspect, float near, float far) {
    const float depth = far - near;
    return Transform::fromRows({2 / (height * aspect), 0,          0,          0,
                                0,                     2 / height, 0,          0,
                                0,                     0,          -2 / depth, -(near + far) / depth,
                                0,                     0,          0,          1});
}
// clang-format on

}  // namespace

void Camera::setPerspective(float degrees, float aspect, float nearDistance, float farDistance) {
    setProjection(PERSPECTIVE, degrees, aspect, nearDistance, farDistance);
}

void Camera::setProjection(int type, float height, float aspect, float nearDistance, float farDistance) {
    projectionType = type;
    fovy = height;
    aspectRatio = aspect;
    near = nearDistance;
    far = farDistance;
    rebuildProjection();
}

void Camera::setGeneric(const Transform& matrix) {
    projectionType = GENERIC;
    projectionMatrix = matrix;
    spriteDepthOffset = FLAT_DEPTH_OFFSET;
}

void Camera::rebuildProjection() {
    if (projectionType == PERSPECTIVE) {
        projectionMatrix = perspectiveMatrix(fovy, aspectRatio, near, far);
        spriteDepthOffset = java::lang::Math::saturatingInt(near / far * PERSPECTIVE_DEPTH_SCALE);
    } else if (projectionType == PARALLEL) {
        projectionMatrix = parallelMatrix(fovy, aspectRatio, near, far);
        spriteDepthOffset = FLAT_DEPTH_OFFSET;
    }
}

int Camera::getProjection(const Reference<Transform>& transform) const {
    if (transform) transform->set(projectionMatrix);
    return projectionType;
}

bool Camera::isCompatible(const AnimationTrack& track) const {
    return track.targets({AnimationTrack::FAR_DISTANCE, AnimationTrack::FIELD_OF_VIEW,
                          AnimationTrack::NEAR_DISTANCE}) ||
           Node::isCompatible(track);
}

void Camera::applyProperty(int property, const ArrayReference<float>& value) {
    if (projectionType == GENERIC) return Node::applyProperty(property, value);

    const bool isPerspective = projectionType == PERSPECTIVE;
    switch (property) {
        case AnimationTrack::FIELD_OF_VIEW:
            fovy = isPerspective ? clamp(value[0], 0.0F, WIDEST_VIEW) : max(value[0], 0);
            break;
        case AnimationTrack::NEAR_DISTANCE: near = isPerspective ? max(value[0], 0) : value[0]; break;
        case AnimationTrack::FAR_DISTANCE: far = isPerspective ? max(value[0], 0) : value[0]; break;
        default: return Node::applyProperty(property, value);
    }
    rebuildProjection();
}

Reference<Object3D> Camera::getDublicate() const {
    const auto copy = makeReference<Camera>();
    if (projectionType == GENERIC) {
        copy->setGeneric(projectionMatrix);
    } else {
        copy->setProjection(projectionType, fovy, aspectRatio, near, far);
    }
    return copy;
}

void Camera::read(M3GInputStream& stream, M3GObjectList& objects) {
    Node::read(stream, objects);

    projectionType = stream.readByte();
    if (projectionType == GENERIC) {
        setGeneric(*stream.readMatrix());
    } else if (projectionType == PARALLEL || projectionType == PERSPECTIVE) {
        for (float* parameter : {&fovy, &aspectRatio, &near, &far}) *parameter = stream.readFloat32();
        rebuildProjection();
    }
}

}  // namespace javax::microedition::m3g
