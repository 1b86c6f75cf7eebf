// A node that holds the parameters of a light.
#pragma once

#include "javax/microedition/m3g/Node.h"

namespace javax::microedition::m3g {

class Light final : public Node {
public:
    static constexpr int AMBIENT = 128;
    static constexpr int DIRECTIONAL = 129;
    static constexpr int OMNI = 130;
    static constexpr int SPOT = 131;

    int getMode() const { return mode; }

    // The colour's channels times the intensity; 255 is full at an intensity of 1.
    int scaledRed() const { return scaledChannel(16); }
    int scaledGreen() const { return scaledChannel(8); }
    int scaledBlue() const { return scaledChannel(0); }

    bool isCompatible(const AnimationTrack& track) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    int mode = DIRECTIONAL;
    int color = 0xFFFFFF;
    float intensity = 1;
    float attenuationConstant = 0;
    float attenuationLinear = 0;
    float attenuationQuadratic = 0;
    float spotAngle = 45;  ///< degrees
    float spotExponent = 0;

private:
    void applyProperty(int property, const ArrayReference<float>& value) override;
    Reference<Object3D> getDublicate() const override;

    int scaledChannel(int lowestBit) const;
};

}  // namespace javax::microedition::m3g
