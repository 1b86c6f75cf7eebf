// How a surface answers to light. Only the software renderer lights anything.
#pragma once

#include "javax/microedition/m3g/Object3D.h"

namespace javax::microedition::m3g {

class Material final : public Object3D {
public:
    bool isVertexColorTrackingEnabled() const { return vertexColorTrackingEnable; }

    bool isCompatible(const AnimationTrack& track) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    bool vertexColorTrackingEnable = false;
    int ambientColor = 0x333333;
    int diffuseColor = static_cast<int>(0xFFCCCCCC);  ///< the only colour whose alpha counts
    int emissiveColor = 0;
    int specularColor = 0;
    float shininess = 0;  ///< 0..128

private:
    void applyProperty(int property, const ArrayReference<float>& value) override;
    Reference<Object3D> getDublicate() const override;
};

}  // namespace javax::microedition::m3g
