// Pixels for textures, backgrounds and sprites, in the layout that the renderer at work wants.
#pragma once

#include <cstdint>

#include "com/halvora/m3g/OpenGLName.h"
#include "javax/microedition/m3g/Object3D.h"

namespace javax::microedition::m3g {

class Texture2D;

class Image2D final : public Object3D {
public:
    static constexpr int ALPHA = 96;
    static constexpr int LUMINANCE = 97;
    static constexpr int LUMINANCE_ALPHA = 98;
    static constexpr int RGB = 99;
    static constexpr int RGBA = 100;

    Image2D() = default;

    /// Copies a 2D `Image`; anything else gives an empty image.
    /// Quirk: the result is RGBA whatever the format, so a picture always keeps its transparency.
    Image2D(int requestedFormat, const Reference<Object>& image);

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    bool hasPixels() const { return !data.empty(); }

    /// Bytes for each pixel of `data`. RGB takes four.
    static int getBPP(int pixelFormat);

    /// Converts 0xAARRGGBB pixels, from the top left on. Those beyond the image are dropped.
    void set(const ArrayReference<int>& argb);

    /// The same for palette indices. An entry has `getBPP` bytes, colours in the order blue, green, red,
    /// alpha. A call with an index outside the palette changes nothing.
    void set(const ArrayReference<char>& pixels, const ArrayReference<char>& palette);

    /// Gives an image without pixels zeroed ones.
    void allocatePixels();

    /// To be called after writing to `data`: every copy and mipmap of it is stale.
    void pixelsChanged();

    // A texture enlists while it uses the image.
    void addTexture(Texture2D* texture) { textures.push_back(texture); }
    void removeTexture(Texture2D* texture);

    /// Binds the image's own texture for `glDrawTexiOES`, cropped to the rectangle.
    void bindAsTexture(int x, int y, int cropWidth, int cropHeight);

    /// The `GLenum` that describes `data`.
    unsigned openGLFormat() const;

    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    int format = 0;
    int width = 0;
    int height = 0;
    bool isMutable = false;

    /// Rows from the top down; empty until first set. A colour is the bytes red, green, blue, alpha when it
    /// was set under OpenGL, and otherwise the word 0xAARRGGBB.
    std::vector<std::uint8_t> data;
    std::vector<Texture2D*> textures;

private:
    Reference<Object3D> getDublicate() const override;

    void store(std::span<const std::uint32_t> argb);
    void readPixels(M3GInputStream& stream);
    void upload() const;

    com::halvora::m3g::OpenGLName glName{com::halvora::m3g::OpenGLName::Kind::Texture};
    bool glDirty = true;
};

}  // namespace javax::microedition::m3g
