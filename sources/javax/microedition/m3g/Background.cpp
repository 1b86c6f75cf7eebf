#include "javax/microedition/m3g/Background.h"

#include <algorithm>

#include "com/halvora/m3g/M3GObjectList.h"
#include "javax/microedition/m3g/AnimationTrack.h"

namespace javax::microedition::m3g {

void Background::setImageMode(int modeX, int modeY) {
    imageModeX = modeX;
    imageModeY = modeY;
}

void Background::setCrop(int x, int y, int width, int height) {
    cropX = x;
    cropY = y;
    cropWidth = width;
    cropHeight = height;
}

void Background::setImage(const Reference<Image2D>& newImage) {
    image = newImage;
    if (image) setCrop(0, 0, image->getWidth(), image->getHeight());
}

bool Background::showsImage() const {
    return colorClearEnabled && image && image->hasPixels() && cropWidth > 0 && cropHeight > 0;
}

bool Background::showsColor() const {
    return colorClearEnabled && (!showsImage() || imageModeX == BORDER || imageModeY == BORDER);
}

bool Background::isCompatible(const AnimationTrack& track) const {
    return track.targets({AnimationTrack::ALPHA, AnimationTrack::COLOR, AnimationTrack::CROP}) ||
           Object3D::isCompatible(track);
}

void Background::applyProperty(int property, const ArrayReference<float>& value) {
    switch (property) {
        case AnimationTrack::ALPHA: color = combineColor(Object3D::getColor(value), color); break;
        case AnimationTrack::COLOR: color = combineColor(color, Object3D::getColor(value)); break;
        case AnimationTrack::CROP:
            cropX = rint(value[0]);
            cropY = rint(value[1]);
            if (value.length() > 2) {
                cropWidth = std::max(rint(value[2]), 0);
                cropHeight = std::max(rint(value[3]), 0);
            }
            break;
        default: Object3D::applyProperty(property, value);
    }
}

Reference<Object3D> Background::getDublicate() const {
    const auto copy = makeReference<Background>();
    copy->setColorClearEnable(colorClearEnabled);
    copy->setDepthClearEnable(depthClearEnabled);
    copy->setColor(color);
    copy->setImage(image);
    copy->setImageMode(imageModeX, imageModeY);
    copy->setCrop(cropX, cropY, cropWidth, cropHeight);
    return copy;
}

void Background::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    color = stream.readColorRGBA();
    image = objects.read<Image2D>(stream);
    imageModeX = stream.readByte();
    imageModeY = stream.readByte();
    for (int* field : {&cropX, &cropY, &cropWidth, &cropHeight}) *field = stream.readInt32();
    depthClearEnabled = stream.readBoolean();
    colorClearEnabled = stream.readBoolean();
}

}  // namespace javax::microedition::m3g
