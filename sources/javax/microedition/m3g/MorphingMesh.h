// A mesh with morph targets and their animated weights.
#pragma once

#include "javax/microedition/m3g/Mesh.h"

namespace javax::microedition::m3g {

/// It is drawn in its base shape, and duplicates as a plain `Mesh`.
class MorphingMesh final : public Mesh {
public:
    bool isCompatible(const AnimationTrack& track) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    std::vector<Reference<VertexBuffer>> morphTargets;
    std::vector<float> weights;  ///< one for each target
    float baseWeight = 0;        ///< 1 less the other weights, once they have been animated

private:
    void applyProperty(int property, const ArrayReference<float>& value) override;
};

}  // namespace javax::microedition::m3g
