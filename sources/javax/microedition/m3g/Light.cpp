#include "javax/microedition/m3g/Light.h"

#include "com/halvora/m3g/M3GInputStream.h"
#include "com/halvora/m3g/Utils.h"
#include "javax/microedition/m3g/AnimationTrack.h"

namespace javax::microedition::m3g {
namespace {

constexpr float WIDEST_SPOT_ANGLE = 90;
constexpr float HIGHEST_SPOT_EXPONENT = 128;

}  // namespace

int Light::scaledChannel(int lowestBit) const {
    return (color >> lowestBit & 0xFF) * com::halvora::m3g::Utils::floatToIntShifted(intensity, 8) >> 8;
}

bool Light::isCompatible(const AnimationTrack& track) const {
    return track.targets({AnimationTrack::COLOR, AnimationTrack::INTENSITY, AnimationTrack::SPOT_ANGLE,
                          AnimationTrack::SPOT_EXPONENT}) ||
           Node::isCompatible(track);
}

void Light::applyProperty(int property, const ArrayReference<float>& value) {
    switch (property) {
        case AnimationTrack::COLOR: color = getColor(value); break;
        case AnimationTrack::INTENSITY: intensity = value[0]; break;
        case AnimationTrack::SPOT_ANGLE: spotAngle = clamp(value[0], 0.0F, WIDEST_SPOT_ANGLE); break;
        case AnimationTrack::SPOT_EXPONENT:
            spotExponent = clamp(value[0], 0.0F, HIGHEST_SPOT_EXPONENT);
            break;
        default: Node::applyProperty(property, value);
    }
}

Reference<Object3D> Light::getDublicate() const {
    const auto copy = makeReference<Light>();
    copy->mode = mode;
    copy->color = color;
    copy->intensity = intensity;
    copy->attenuationConstant = attenuationConstant;
    copy->attenuationLinear = attenuationLinear;
    copy->attenuationQuadratic = attenuationQuadratic;
    copy->spotAngle = spotAngle;
    copy->spotExponent = spotExponent;
    return copy;
}

void Light::read(M3GInputStream& stream, M3GObjectList& objects) {
    Node::read(stream, objects);
    attenuationConstant = stream.readFloat32();
    attenuationLinear = stream.readFloat32();
    attenuationQuadratic = stream.readFloat32();
    color = stream.readColorRGB() & RGB_MASK;
    mode = stream.readByte();
    intensity = stream.readFloat32();
    spotAngle = stream.readFloat32();
    spotExponent = stream.readFloat32();
}

}  // namespace javax::microedition::m3g
