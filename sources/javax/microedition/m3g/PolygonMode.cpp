#include "javax/microedition/m3g/PolygonMode.h"

#include "com/halvora/m3g/M3GInputStream.h"

namespace javax::microedition::m3g {

int PolygonMode::effectiveCulling() const {
    if (culling == CULL_NONE) return CULL_NONE;

    const bool cullsClockwise =
        (winding == WINDING_CCW && culling == CULL_BACK) || (winding == WINDING_CW && culling == CULL_FRONT);
    return cullsClockwise ? CULL_BACK : CULL_FRONT;
}

Reference<Object3D> PolygonMode::getDublicate() const {
    const auto copy = makeReference<PolygonMode>();
    copy->culling = culling;
    copy->winding = winding;
    copy->shading = shading;
    copy->twoSidedLightingEnable = twoSidedLightingEnable;
    copy->localCameraLightingEnable = localCameraLightingEnable;
    copy->perspectiveCorrectionEnable = perspectiveCorrectionEnable;
    return copy;
}

void PolygonMode::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    culling = stream.readByte();
    shading = stream.readByte();
    winding = stream.readByte();
    twoSidedLightingEnable = stream.readBoolean();
    localCameraLightingEnable = stream.readBoolean();
    perspectiveCorrectionEnable = stream.readBoolean();
}

}  // namespace javax::microedition::m3g
