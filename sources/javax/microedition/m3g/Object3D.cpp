#include "javax/microedition/m3g/Object3D.h"

#include <algorithm>

#include "com/halvora/m3g/M3GObjectList.h"
#include "java/lang/Integer.h"
#include "java/lang/Math.h"
#include "java/util/Hashtable.h"
#include "javax/microedition/m3g/AnimationTrack.h"

namespace javax::microedition::m3g {
namespace {

using java::lang::Math;

/// Mixes tracks that share a property into the object, and answers the validity of the result.
int applyTracks(Object3D& object, std::span<const Reference<AnimationTrack>> tracks, int time) {
    ArrayReference<float> sum;
    float weight = 0;
    int validity = Object3D::FOREVER;

    for (const Reference<AnimationTrack>& track : tracks) {
        if (!track->keyframeSequence) continue;
        if (!sum) {
            sum = track->keyframeSequence->accumulator;
            sum.fill(0);
        }
        validity = std::min(validity, track->getContribution(time, sum));
        weight += track->getWeight(time);
    }

    if (weight > 0) object.updateProperty(tracks.front()->getTargetProperty(), sum);
    return validity;
}

/// The end of the tracks whose property is no greater than the given one.
auto endOfProperty(const std::vector<Reference<AnimationTrack>>& tracks, int property) {
    return std::ranges::upper_bound(tracks, property, {}, &AnimationTrack::getTargetProperty);
}

}  // namespace

Reference<Object3D> Object3D::find(int id) {
    if (userID == id) return this;

    const Objects references = makeArray<Reference<Object3D>>(getReferences(nullptr));
    getReferences(references);
    for (const Reference<Object3D>& object : references) {
        if (Reference<Object3D> found = object->find(id)) return found;
    }
    return nullptr;
}

Reference<Object3D> Object3D::duplicate() const {
    Reference<Object3D> copy = getDublicate();
    copy->userID = userID;
    copy->userObject = userObject;
    copy->animationTracks = animationTracks;
    return copy;
}

int Object3D::getReferences(const Objects& references) const {
    int count = 0;
    for (const auto& track : animationTracks) count = addReference(references, count, track);
    return count;
}

int Object3D::addReference(const Objects& references, int count, const Reference<Object3D>& object) {
    if (!object) return count;
    if (references) references[count] = object;
    return count + 1;
}

void Object3D::addAnimationTrack(const Reference<AnimationTrack>& track) {
    if (track) animationTracks.insert(endOfProperty(animationTracks, track->getTargetProperty()), track);
}

int Object3D::applyAnimation(int time) {
    int validity = FOREVER;
    for (auto first = animationTracks.cbegin(); first != animationTracks.cend();) {
        const auto end = endOfProperty(animationTracks, (*first)->getTargetProperty());
        validity = std::min(validity, applyTracks(*this, {first, end}, time));
        first = end;
    }
    return validity;
}

bool Object3D::isCompatible(const AnimationTrack& /*track*/) const {
    return false;
}

void Object3D::updateProperty(int property, const ArrayReference<float>& value) {
    if (value && AnimationTrack::isComplete(property, value.length())) applyProperty(property, value);
}

void Object3D::applyProperty(int /*property*/, const ArrayReference<float>& /*value*/) {}

int Object3D::rint(float value) {
    return Math::saturatingInt(value >= 0 ? value + 0.5F : value - 0.5F);
}

int Object3D::getColor(const ArrayReference<float>& value) {
    const auto channel = [&](int index) {
        return value.hasIndex(index) ? rint(clamp(value[index], 0.0F, 1.0F) * 255) : 0;
    };

    if (value.length() == 1) return channel(0) << 24 | RGB_MASK;
    const int alpha = value.length() == 4 ? channel(3) : 0xFF;
    return alpha << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
}

void Object3D::read(M3GInputStream& stream, M3GObjectList& objects) {
    userID = stream.readUInt32();
    for (int left = stream.readCount(M3GObjectList::INDEX_SIZE); left > 0; --left) {
        addAnimationTrack(objects.read<AnimationTrack>(stream));
    }
    readUserParameters(stream);
}

void Object3D::readUserParameters(M3GInputStream& stream) {
    constexpr int ID_AND_LENGTH_SIZE = 8;

    const int count = stream.readCount(ID_AND_LENGTH_SIZE);
    if (count == 0) return;

    const auto parameters = makeReference<java::util::Hashtable>();
    for (int index = 0; index < count; ++index) {
        const auto id = makeReference<java::lang::Integer>(stream.readUInt32());
        parameters->put(id, stream.readBytes(stream.readUInt32()));
    }
    userObject = parameters;
}

}  // namespace javax::microedition::m3g
