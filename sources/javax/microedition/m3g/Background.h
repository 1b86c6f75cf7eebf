// How the viewport is cleared before a world is drawn.
#pragma once

#include "javax/microedition/m3g/Image2D.h"

namespace javax::microedition::m3g {

class Background final : public Object3D {
public:
    static constexpr int BORDER = 32;
    static constexpr int REPEAT = 33;

    int getColor() const { return color; }
    Reference<Image2D> getImage() const { return image; }
    int getImageModeX() const { return imageModeX; }
    int getImageModeY() const { return imageModeY; }
    int getCropX() const { return cropX; }
    int getCropY() const { return cropY; }
    int getCropWidth() const { return cropWidth; }
    int getCropHeight() const { return cropHeight; }
    bool isColorClearEnabled() const { return colorClearEnabled; }
    bool isDepthClearEnabled() const { return depthClearEnabled; }

    void setColor(int argb) { color = argb; }
    void setColorClearEnable(bool enable) { colorClearEnabled = enable; }
    void setDepthClearEnable(bool enable) { depthClearEnabled = enable; }
    void setImageMode(int modeX, int modeY);
    void setCrop(int x, int y, int width, int height);

    /// An image also resets the crop to its whole area.
    void setImage(const Reference<Image2D>& newImage);

    /// Whether a clear draws the image: it must have pixels, and the crop an area.
    bool showsImage() const;

    /// Whether a clear fills with the colour, which an image that repeats both ways makes needless.
    bool showsColor() const;

    bool isCompatible(const AnimationTrack& track) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

private:
    void applyProperty(int property, const ArrayReference<float>& value) override;
    Reference<Object3D> getDublicate() const override;

    bool colorClearEnabled = true;
    bool depthClearEnabled = true;
    int color = 0;
    Reference<Image2D> image;
    int imageModeX = BORDER;
    int imageModeY = BORDER;
    int cropX = 0;
    int cropY = 0;
    int cropWidth = 0;
    int cropHeight = 0;
};

}  // namespace javax::microedition::m3g
