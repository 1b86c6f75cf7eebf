#include "javax/microedition/m3g/AnimationTrack.h"

#include <algorithm>

#include "com/halvora/m3g/M3GObjectList.h"

namespace javax::microedition::m3g {

bool AnimationTrack::isComplete(int property, int componentCount) {
    switch (property) {
        case MORPH_WEIGHTS: return true;
        case ORIENTATION: return componentCount >= 4;
        case CROP: return componentCount == 2 || componentCount >= 4;   // a position, or a size too
        case SCALE: return componentCount == 1 || componentCount >= 3;  // uniform, or for each axis
        case AMBIENT_COLOR:
        case COLOR:
        case DIFFUSE_COLOR:
        case EMISSIVE_COLOR:
        case SPECULAR_COLOR:
        case TRANSLATION: return componentCount >= 3;
        default: return componentCount >= 1;
    }
}

bool AnimationTrack::targets(std::initializer_list<int> properties) const {
    return std::ranges::find(properties, targetProperty) != properties.end();
}

float AnimationTrack::getWeight(int worldTime) const {
    return controller && controller->isActive(worldTime) ? controller->getWeight() : 0;
}

int AnimationTrack::getContribution(int worldTime, const ArrayReference<float>& accumulator) {
    if (!controller || !keyframeSequence) return FOREVER;
    if (!controller->isActive(worldTime)) return controller->timeToActivation(worldTime);

    sampleBuffer.resize(keyframeSequence->componentCount);
    const int validity = keyframeSequence->getSample(controller->getPosition(worldTime), sampleBuffer);

    const std::span<float> sums = accumulator.span();
    for (std::size_t component = 0; component < std::min(sums.size(), sampleBuffer.size()); ++component) {
        sums[component] += controller->getWeight() * sampleBuffer[component];
    }
    return std::min(validity, controller->timeToDeactivation(worldTime));
}

int AnimationTrack::getReferences(const Objects& references) const {
    const int count = addReference(references, Object3D::getReferences(references), keyframeSequence);
    return addReference(references, count, controller);
}

Reference<Object3D> AnimationTrack::getDublicate() const {
    const auto copy = makeReference<AnimationTrack>(keyframeSequence, targetProperty);
    copy->controller = controller;
    return copy;
}

void AnimationTrack::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    keyframeSequence = objects.read<KeyframeSequence>(stream);
    controller = objects.read<AnimationController>(stream);
    targetProperty = stream.readUInt32();
}

}  // namespace javax::microedition::m3g
