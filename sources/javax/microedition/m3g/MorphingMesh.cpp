#include "javax/microedition/m3g/MorphingMesh.h"

#include <algorithm>

#include "com/halvora/m3g/M3GObjectList.h"
#include "javax/microedition/m3g/AnimationTrack.h"

namespace javax::microedition::m3g {

bool MorphingMesh::isCompatible(const AnimationTrack& track) const {
    return track.targets({AnimationTrack::MORPH_WEIGHTS}) || Mesh::isCompatible(track);
}

void MorphingMesh::applyProperty(int property, const ArrayReference<float>& value) {
    if (property != AnimationTrack::MORPH_WEIGHTS) return Mesh::applyProperty(property, value);

    baseWeight = 1;
    for (int target = 0; target < std::ssize(weights); ++target) {
        weights[target] = value.hasIndex(target) ? value[target] : 0;
        baseWeight -= weights[target];
    }
}

void MorphingMesh::read(M3GInputStream& stream, M3GObjectList& objects) {
    Mesh::read(stream, objects);

    const int count = std::max(stream.readInt32(), 0);
    if (!stream.holds(count, M3GObjectList::INDEX_SIZE + sizeof(float))) return;

    morphTargets.resize(count);
    weights.resize(count);
    for (int target = 0; target < count; ++target) {
        morphTargets[target] = objects.read<VertexBuffer>(stream);
        weights[target] = stream.readFloat32();
    }
}

}  // namespace javax::microedition::m3g
