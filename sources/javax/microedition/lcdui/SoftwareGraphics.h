// The renderer that draws into pixels in memory.
#pragma once

#include "javax/microedition/lcdui/Graphics.h"

namespace javax::microedition::lcdui {

class SoftwareGraphics final : public Graphics {
public:
    /// The surface starts black.
    SoftwareGraphics(int width, int height) : Graphics(width, height), _bitmap(width, height, OPAQUE) {}

    void copyTargetDirect(const std::uint32_t* pixels, int stride, int x, int y, int width,
                          int height) override;
    void present() override;
    Bitmap readPixels() override { return _bitmap; }

private:
    void fill(const Rect& area, std::uint32_t argb) override;
    void blit(const Reference<Image>& image, const Blit& placement) override;

    Bitmap _bitmap;
};

}  // namespace javax::microedition::lcdui
