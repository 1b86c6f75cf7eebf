#include "javax/microedition/m3g/Transformable.h"

#include "com/halvora/m3g/M3GInputStream.h"
#include "javax/microedition/m3g/AnimationTrack.h"

namespace javax::microedition::m3g {

void Transformable::setTransform(const Reference<Transform>& transform) {
    generalTransform = transform ? *transform : Transform();
}

void Transformable::getCompositeTransform(Transform& out) const {
    out.setIdentity();
    if (hasTranslation()) out.postTranslate(translation[0], translation[1], translation[2]);
    if (hasOrientation()) out.postRotateQuat(orientation.x, orientation.y, orientation.z, orientation.w);
    if (hasScale()) out.postScale(scale[0], scale[1], scale[2]);
    if (generalTransform) out.mulLeft(*generalTransform);
}

bool Transformable::isCompatible(const AnimationTrack& track) const {
    return track.targets({AnimationTrack::ORIENTATION, AnimationTrack::SCALE, AnimationTrack::TRANSLATION}) ||
           Object3D::isCompatible(track);
}

void Transformable::applyProperty(int property, const ArrayReference<float>& value) {
    switch (property) {
        case AnimationTrack::ORIENTATION:
            orientation = com::halvora::m3g::Quaternion(value.span().first<4>());
            orientation.normalize();
            break;
        case AnimationTrack::SCALE:
            scale = value.length() == 1 ? Vector3{value[0], value[0], value[0]}
                                        : Vector3{value[0], value[1], value[2]};
            break;
        case AnimationTrack::TRANSLATION: setTranslation(value[0], value[1], value[2]); break;
        default: Object3D::applyProperty(property, value);
    }
}

void Transformable::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);

    if (stream.readBoolean()) {
        translation = stream.readVector3D();
        scale = stream.readVector3D();
        const float degrees = stream.readFloat32();
        const Vector3 axis = stream.readVector3D();
        orientation.setAngleAxis(degrees, axis[0], axis[1], axis[2]);
    }
    if (stream.readBoolean()) setTransform(stream.readMatrix());
}

}  // namespace javax::microedition::m3g
