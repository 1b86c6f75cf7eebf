#include "javax/microedition/m3g/Material.h"

#include "com/halvora/m3g/M3GInputStream.h"
#include "javax/microedition/m3g/AnimationTrack.h"

namespace javax::microedition::m3g {
namespace {

constexpr float HIGHEST_SHININESS = 128;

}  // namespace

bool Material::isCompatible(const AnimationTrack& track) const {
    return track.targets({AnimationTrack::ALPHA, AnimationTrack::AMBIENT_COLOR, AnimationTrack::DIFFUSE_COLOR,
                          AnimationTrack::EMISSIVE_COLOR, AnimationTrack::SHININESS,
                          AnimationTrack::SPECULAR_COLOR}) ||
           Object3D::isCompatible(track);
}

void Material::applyProperty(int property, const ArrayReference<float>& value) {
    switch (property) {
        case AnimationTrack::ALPHA: diffuseColor = combineColor(getColor(value), diffuseColor); break;
        case AnimationTrack::AMBIENT_COLOR: ambientColor = getColor(value); break;
        case AnimationTrack::DIFFUSE_COLOR: diffuseColor = combineColor(diffuseColor, getColor(value)); break;
        case AnimationTrack::EMISSIVE_COLOR: emissiveColor = getColor(value); break;
        case AnimationTrack::SHININESS: shininess = clamp(value[0], 0.0F, HIGHEST_SHININESS); break;
        case AnimationTrack::SPECULAR_COLOR: specularColor = getColor(value); break;
        default: Object3D::applyProperty(property, value);
    }
}

Reference<Object3D> Material::getDublicate() const {
    const auto copy = makeReference<Material>();
    copy->vertexColorTrackingEnable = vertexColorTrackingEnable;
    copy->ambientColor = ambientColor;
    copy->diffuseColor = diffuseColor;
    copy->emissiveColor = emissiveColor;
    copy->specularColor = specularColor;
    copy->shininess = shininess;
    return copy;
}

void Material::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    ambientColor = stream.readColorRGB() & RGB_MASK;
    diffuseColor = stream.readColorRGBA();
    emissiveColor = stream.readColorRGB() & RGB_MASK;
    specularColor = stream.readColorRGB() & RGB_MASK;
    shininess = stream.readFloat32();
    vertexColorTrackingEnable = stream.readBoolean();
}

}  // namespace javax::microedition::m3g
