// How a fragment is tested and merged into the target.
#pragma once

#include "javax/microedition/m3g/Object3D.h"

namespace javax::microedition::m3g {

class CompositingMode final : public Object3D {
public:
    static constexpr int ALPHA = 64;
    static constexpr int ALPHA_ADD = 65;
    static constexpr int MODULATE = 66;
    static constexpr int MODULATE_X2 = 67;
    static constexpr int REPLACE = 68;

    void setBlending(int mode) { blending = mode; }
    void setDepthTestEnable(bool enable) { depthTestEnable = enable; }
    void setDepthWriteEnable(bool enable) { depthWriteEnable = enable; }

    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    int blending = REPLACE;
    float alphaThreshold = 0;  ///< 0..1; fragments with less alpha are dropped
    float depthOffsetFactor = 0;
    float depthOffsetUnits = 0;
    bool depthTestEnable = true;
    bool depthWriteEnable = true;
    bool colorWriteEnable = true;
    bool alphaWriteEnable = true;

private:
    Reference<Object3D> getDublicate() const override;
};

}  // namespace javax::microedition::m3g
