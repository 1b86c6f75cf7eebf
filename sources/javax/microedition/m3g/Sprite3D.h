// A node that shows an image facing the viewer. Only the software renderer draws it.
#pragma once

#include "javax/microedition/m3g/Appearance.h"
#include "javax/microedition/m3g/Node.h"

namespace javax::microedition::m3g {

class Sprite3D final : public Node {
public:
    static constexpr int MAX_CROP_DIMENSION = 1024;

    Sprite3D() = default;
    Sprite3D(bool isScaled, const Reference<Image2D>& newImage, const Reference<Appearance>& newAppearance);

    /// An image also resets the crop to its whole area.
    void setImage(const Reference<Image2D>& newImage);

    /// A sprite without an image or an appearance is not queued.
    void render(Graphics3D& g3d, const Reference<Transform>& transform) override;

    /// No ray hits a sprite, whatever this says.
    bool pickable() const override { return pickingEnabled && scaled; }

    bool isCompatible(const AnimationTrack& track) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    bool scaled = false;  ///< sized like a unit square in the scene, not in pixels
    Reference<Image2D> image;
    Reference<Appearance> appearance;
    int cropX = 0;
    int cropY = 0;
    int cropWidth = 0;  ///< a negative size mirrors
    int cropHeight = 0;

private:
    void applyProperty(int property, const ArrayReference<float>& value) override;
    Reference<Object3D> getDublicate() const override;
};

}  // namespace javax::microedition::m3g
