// Fading towards a colour with distance.
#pragma once

#include "javax/microedition/m3g/Object3D.h"

namespace javax::microedition::m3g {

class Fog final : public Object3D {
public:
    static constexpr int EXPONENTIAL = 80;
    static constexpr int LINEAR = 81;

    int getMode() const { return mode; }
    float getDensity() const { return density; }
    float getNearDistance() const { return nearDistance; }
    float getFarDistance() const { return farDistance; }
    int getColor() const { return color; }

    void setMode(int newMode) { mode = newMode; }
    void setLinear(float near, float far);
    void setColor(int rgb) { color = rgb & RGB_MASK; }

    bool isCompatible(const AnimationTrack& track) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

private:
    void applyProperty(int property, const ArrayReference<float>& value) override;
    Reference<Object3D> getDublicate() const override;

    int mode = LINEAR;
    float density = 1;
    float nearDistance = 0;
    float farDistance = 1;
    int color = 0;
};

}  // namespace javax::microedition::m3g
