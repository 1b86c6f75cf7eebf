// The renderer that draws into the host's frame through OpenGL ES 1.1.
#pragma once

#include <vector>

#include "javax/microedition/lcdui/Graphics.h"

namespace com::halvora::m3g {

/// Gathers 2D drawing into batches of quads, one draw call for each run that shares an image.
class OpenGL final : public javax::microedition::lcdui::Graphics {
public:
    /// The renderer, while there is one. Its presence is what sends 3D drawing down the OpenGL path.
    static inline OpenGL* instance = nullptr;

    /// Needs the host's screen to have a context.
    OpenGL();
    ~OpenGL() override;

    /// Draws what is pending and sets the scissor to the clip. Arrays, texturing and blending are left off.
    void startRendering() override;

    /// Takes the context back, in whatever state it was left.
    void endRendering() override;

    void copyTargetDirect(const std::uint32_t* pixels, int stride, int x, int y, int width,
                          int height) override;
    void present() override;
    platform::host::Bitmap readPixels() override;

    /// `glDrawTexiOES`, which drivers may offer only by address.
    void drawTexture(int x, int y, int z, int width, int height) const;

private:
    using Image = javax::microedition::lcdui::Image;
    using Rect = javax::microedition::lcdui::Rect;

    struct Vertex {
        float x, y;
        float s, t;
        std::uint32_t rgba;
    };

    void fill(const Rect& area, std::uint32_t argb) override;
    void blit(const memory::Reference<Image>& image, const Blit& placement) override;

    void useImage(const memory::Reference<Image>& image);
    void addQuad(const Vertex (&corners)[4]);
    void flush();

    std::vector<Vertex> _batch;
    memory::Reference<Image> _batchImage;  ///< null for plain colour
    void* _drawTexture = nullptr;
};

}  // namespace com::halvora::m3g
