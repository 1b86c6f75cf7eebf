#include "javax/microedition/m3g/SkinnedMesh.h"

#include <algorithm>

#include "com/halvora/m3g/M3GObjectList.h"

namespace javax::microedition::m3g {

using com::halvora::memory::isRangeInside;

void SkinnedMesh::BoneRecord::add(const Node* bone, int weight) {
    const int weakest = boneWeights[1] < boneWeights[0] ? 1 : 0;
    if (boneWeights[weakest] < weight) {
        bones[weakest] = bone;
        boneWeights[weakest] = weight;
    }

    const std::int64_t sum = std::int64_t{boneWeights[0]} + boneWeights[1];
    if (sum == 0) return;
    for (int slot = 0; slot < BONES_PER_VERTEX; ++slot) {
        normalizedWeights[slot] = static_cast<int>(std::int64_t{boneWeights[slot]} * 256 / sum);
    }
}

void SkinnedMesh::needWeights(int count) {
    const int capacity = static_cast<int>(boneRecords.size());
    if (capacity < count) boneRecords.resize(std::max(2 * capacity, count));
}

void SkinnedMesh::addTransform(const Reference<Node>& bone, int weight, int firstVertex, int numVertices) {
    if (!bone || !isRangeInside(firstVertex, numVertices, VertexArray::MAX_VERTICES)) return;

    needWeights(firstVertex + numVertices);
    for (BoneRecord& record : std::span(boneRecords).subspan(firstVertex, numVertices))
        record.add(bone.get(), weight);

    if (bone->skinOwner != this) {
        getTransformTo(bone.get(), bone->restTransform);
        bone->skinOwner = this;
    }
}

void SkinnedMesh::render(Graphics3D& g3d, const Reference<Transform>& transform) {
    // A skin is free to move between frames, so nothing derived from these arrays is to be kept.
    if (vertexBuffer && vertexBuffer->positions) ++vertexBuffer->positions->version;
    if (vertexBuffer && vertexBuffer->normals) ++vertexBuffer->normals->version;

    queueSubmeshes(g3d, transform, this);
    if (skeleton) renderChild(*skeleton, g3d, transform);
}

void SkinnedMesh::pick(int pickScope, const Ray& ray, RayIntersection& result) {
    if (skeleton) pickChild(*skeleton, pickScope, ray, result);
}

void SkinnedMesh::calculateFinalSkinMatrix(const Transform& matrix, int bits) {
    if (skeleton) skinChild(*skeleton, matrix, bits);
    Mesh::calculateFinalSkinMatrix(matrix, bits);
}

int SkinnedMesh::getReferences(const Objects& references) const {
    return addReference(references, Mesh::getReferences(references), skeleton);
}

int SkinnedMesh::applyAnimation(int time) {
    const int validity = Mesh::applyAnimation(time);
    return skeleton ? std::min(validity, skeleton->applyAnimation(time)) : validity;
}

void SkinnedMesh::read(M3GInputStream& stream, M3GObjectList& objects) {
    constexpr int ASSIGNMENT_SIZE = M3GObjectList::INDEX_SIZE + 3 * sizeof(std::int32_t);

    Mesh::read(stream, objects);
    skeleton = objects.read<Group>(stream);
    if (stream.hasFailed()) return;

    const int vertexCount = vertexBuffer->getVertexCount();
    needWeights(vertexCount);
    for (int left = stream.readCount(ASSIGNMENT_SIZE); left > 0; --left) {
        const auto bone = objects.read<Node>(stream);
        const int firstVertex = stream.readUInt32();
        const int numVertices = stream.readUInt32();
        const int weight = stream.readInt32();

        stream.require(bone != nullptr, "a skinned mesh has a null bone");
        stream.require(isRangeInside(firstVertex, numVertices, vertexCount),
                       "a bone names a vertex that its mesh lacks");
        if (weight > 0 && !stream.hasFailed()) addTransform(bone, weight, firstVertex, numVertices);
    }
}

}  // namespace javax::microedition::m3g
