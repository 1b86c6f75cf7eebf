#include "javax/microedition/m3g/Fog.h"

#include "com/halvora/m3g/M3GInputStream.h"
#include "javax/microedition/m3g/AnimationTrack.h"

namespace javax::microedition::m3g {

void Fog::setLinear(float near, float far) {
    nearDistance = near;
    farDistance = far;
}

bool Fog::isCompatible(const AnimationTrack& track) const {
    return track.targets({AnimationTrack::COLOR, AnimationTrack::DENSITY, AnimationTrack::FAR_DISTANCE,
                          AnimationTrack::NEAR_DISTANCE}) ||
           Object3D::isCompatible(track);
}

void Fog::applyProperty(int property, const ArrayReference<float>& value) {
    switch (property) {
        case AnimationTrack::COLOR: color = Object3D::getColor(value); break;
        case AnimationTrack::DENSITY: density = max(value[0], 0); break;
        case AnimationTrack::FAR_DISTANCE: farDistance = value[0]; break;
        case AnimationTrack::NEAR_DISTANCE: nearDistance = value[0]; break;
        default: Object3D::applyProperty(property, value);
    }
}

Reference<Object3D> Fog::getDublicate() const {
    const auto copy = makeReference<Fog>();
    copy->mode = mode;
    copy->density = density;
    copy->setLinear(nearDistance, farDistance);
    copy->color = color;
    return copy;
}

void Fog::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    setColor(stream.readColorRGB());
    mode = stream.readByte();
    if (mode == LINEAR) {
        nearDistance = stream.readFloat32();
        farDistance = stream.readFloat32();
    } else {
        density = stream.readFloat32();
    }
}

}  // namespace javax::microedition::m3g
