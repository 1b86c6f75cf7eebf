#include "javax/microedition/m3g/AnimationController.h"

#include <algorithm>

#include "com/halvora/m3g/M3GInputStream.h"

namespace javax::microedition::m3g {
namespace {

/// From a time to a later one.
int timeBetween(std::int64_t from, std::int64_t to) {
    return static_cast<int>(std::min<std::int64_t>(to - from, Object3D::FOREVER));
}

}  // namespace

float AnimationController::getPosition(int worldTime) const {
    return refSequenceTime + static_cast<float>(std::int64_t{worldTime} - refWorldTime) * speed;
}

bool AnimationController::isActive(int worldTime) const {
    return activeIntervalStart == activeIntervalEnd ||
           (activeIntervalStart <= worldTime && worldTime < activeIntervalEnd);
}

int AnimationController::timeToActivation(int worldTime) const {
    if (worldTime < activeIntervalStart) return timeBetween(worldTime, activeIntervalStart);
    return worldTime < activeIntervalEnd ? 0 : FOREVER;
}

int AnimationController::timeToDeactivation(int worldTime) const {
    return worldTime < activeIntervalEnd ? timeBetween(worldTime, activeIntervalEnd) : FOREVER;
}

Reference<Object3D> AnimationController::getDublicate() const {
    const auto copy = makeReference<AnimationController>();
    copy->activeIntervalStart = activeIntervalStart;
    copy->activeIntervalEnd = activeIntervalEnd;
    copy->weight = weight;
    copy->speed = speed;
    copy->refSequenceTime = refSequenceTime;
    copy->refWorldTime = refWorldTime;
    return copy;
}

void AnimationController::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    speed = stream.readFloat32();
    weight = stream.readFloat32();
    activeIntervalStart = stream.readUInt32();
    activeIntervalEnd = stream.readUInt32();
    refSequenceTime = stream.readFloat32();
    refWorldTime = stream.readInt32();
}

}  // namespace javax::microedition::m3g
