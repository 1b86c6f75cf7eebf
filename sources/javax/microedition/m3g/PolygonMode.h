// Which sides of a triangle are drawn, and how it is shaded.
#pragma once

#include "javax/microedition/m3g/Object3D.h"

namespace javax::microedition::m3g {

class PolygonMode final : public Object3D {
public:
    static constexpr int CULL_BACK = 160;
    static constexpr int CULL_FRONT = 161;
    static constexpr int CULL_NONE = 162;
    static constexpr int SHADE_FLAT = 164;
    static constexpr int SHADE_SMOOTH = 165;
    static constexpr int WINDING_CCW = 168;
    static constexpr int WINDING_CW = 169;

    void setCulling(int mode) { culling = mode; }
    void setShading(int mode) { shading = mode; }
    void setPerspectiveCorrectionEnable(bool enable) { perspectiveCorrectionEnable = enable; }

    /// The culling that gives the same picture when front faces are taken to wind anticlockwise.
    int effectiveCulling() const;

    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    int culling = CULL_BACK;
    int winding = WINDING_CCW;
    int shading = SHADE_SMOOTH;
    bool twoSidedLightingEnable = false;
    bool localCameraLightingEnable = false;
    bool perspectiveCorrectionEnable = false;

private:
    Reference<Object3D> getDublicate() const override;
};

}  // namespace javax::microedition::m3g
