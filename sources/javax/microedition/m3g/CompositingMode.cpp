#include "javax/microedition/m3g/CompositingMode.h"

#include "com/halvora/m3g/M3GInputStream.h"

namespace javax::microedition::m3g {

Reference<Object3D> CompositingMode::getDublicate() const {
    const auto copy = makeReference<CompositingMode>();
    copy->blending = blending;
    copy->alphaThreshold = alphaThreshold;
    copy->depthOffsetFactor = depthOffsetFactor;
    copy->depthOffsetUnits = depthOffsetUnits;
    copy->depthTestEnable = depthTestEnable;
    copy->depthWriteEnable = depthWriteEnable;
    copy->colorWriteEnable = colorWriteEnable;
    copy->alphaWriteEnable = alphaWriteEnable;
    return copy;
}

void CompositingMode::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    depthTestEnable = stream.readBoolean();
    depthWriteEnable = stream.readBoolean();
    colorWriteEnable = stream.readBoolean();
    alphaWriteEnable = stream.readBoolean();
    blending = stream.readByte();
    alphaThreshold = static_cast<float>(stream.readByte()) * (1.0F / 255);
    depthOffsetFactor = stream.readFloat32();
    depthOffsetUnits = stream.readFloat32();
}

}  // namespace javax::microedition::m3g
