#include "javax/microedition/m3g/Sprite3D.h"

#include "com/halvora/m3g/M3GObjectList.h"
#include "javax/microedition/m3g/AnimationTrack.h"
#include "javax/microedition/m3g/Graphics3D.h"

namespace javax::microedition::m3g {

Sprite3D::Sprite3D(bool isScaled, const Reference<Image2D>& newImage,
                   const Reference<Appearance>& newAppearance)
    : scaled(isScaled), appearance(newAppearance) {
    setImage(newImage);
}

void Sprite3D::setImage(const Reference<Image2D>& newImage) {
    image = newImage;
    if (!image) return;

    cropX = cropY = 0;
    cropWidth = image->getWidth();
    cropHeight = image->getHeight();
}

void Sprite3D::render(Graphics3D& g3d, const Reference<Transform>& transform) {
    if (image && appearance) g3d.addRenderingItem(*this, transform);
}

bool Sprite3D::isCompatible(const AnimationTrack& track) const {
    return track.targets({AnimationTrack::CROP}) || Node::isCompatible(track);
}

void Sprite3D::applyProperty(int property, const ArrayReference<float>& value) {
    if (property != AnimationTrack::CROP) return Node::applyProperty(property, value);

    cropX = rint(value[0]);
    cropY = rint(value[1]);
    if (value.length() > 2) {
        cropWidth = clamp(rint(value[2]), -MAX_CROP_DIMENSION, MAX_CROP_DIMENSION);
        cropHeight = clamp(rint(value[3]), -MAX_CROP_DIMENSION, MAX_CROP_DIMENSION);
    }
}

Reference<Object3D> Sprite3D::getDublicate() const {
    const auto copy = makeReference<Sprite3D>(scaled, image, appearance);
    copy->cropX = cropX;
    copy->cropY = cropY;
    copy->cropWidth = cropWidth;
    copy->cropHeight = cropHeight;
    return copy;
}

void Sprite3D::read(M3GInputStream& stream, M3GObjectList& objects) {
    Node::read(stream, objects);
    image = objects.read<Image2D>(stream);
    appearance = objects.read<Appearance>(stream);
    scaled = stream.readBoolean();
    for (int* field : {&cropX, &cropY, &cropWidth, &cropHeight}) *field = stream.readInt32();
}

}  // namespace javax::microedition::m3g
