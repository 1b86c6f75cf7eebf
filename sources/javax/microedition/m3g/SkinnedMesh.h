// A mesh with a skeleton, whose bones are assigned to its vertices.
#pragma once

#include "javax/microedition/m3g/Group.h"
#include "javax/microedition/m3g/Mesh.h"

namespace javax::microedition::m3g {

/// It is drawn in its rest pose, and duplicates as a plain `Mesh`.
class SkinnedMesh final : public Mesh {
public:
    static constexpr int BONES_PER_VERTEX = 2;

    struct BoneRecord {
        /// The bone takes the weakest slot, if it is stronger than that.
        void add(const Node* bone, int weight);

        std::array<const Node*, BONES_PER_VERTEX> bones{};
        std::array<int, BONES_PER_VERTEX> boneWeights{};
        std::array<int, BONES_PER_VERTEX> normalizedWeights{};  ///< 8.8
    };

    /// Assigns a bone to a run of vertices. A null bone, or a run that no buffer could hold, is ignored.
    void addTransform(const Reference<Node>& bone, int weight, int firstVertex, int numVertices);

    /// Makes room for at least that many records.
    void needWeights(int count);

    void render(Graphics3D& g3d, const Reference<Transform>& transform) override;

    /// Tests only what hangs in the skeleton, not the skin.
    void pick(int pickScope, const Ray& ray, RayIntersection& result) override;
    void calculateFinalSkinMatrix(const Transform& matrix, int bits) override;

    int getReferences(const Objects& references) const override;
    int applyAnimation(int time) override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    Reference<Group> skeleton;
    std::vector<BoneRecord> boneRecords;  ///< by vertex
};

}  // namespace javax::microedition::m3g
