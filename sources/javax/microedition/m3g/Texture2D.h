// An image with the way it is wrapped, filtered and blended onto triangles.
#pragma once

#include <memory>

#include "javax/microedition/m3g/Image2D.h"
#include "javax/microedition/m3g/Transformable.h"

namespace javax::microedition::m3g {

/// Its transformation is loaded and animated, but no renderer applies it.
class Texture2D final : public Transformable {
public:
    static constexpr int FILTER_BASE_LEVEL = 208;
    static constexpr int FILTER_LINEAR = 209;
    static constexpr int FILTER_NEAREST = 210;
    static constexpr int FUNC_ADD = 224;
    static constexpr int FUNC_BLEND = 225;
    static constexpr int FUNC_DECAL = 226;
    static constexpr int FUNC_MODULATE = 227;
    static constexpr int FUNC_REPLACE = 228;
    static constexpr int WRAP_CLAMP = 240;
    static constexpr int WRAP_REPEAT = 241;

    /// One mipmap level. With coordinates in which 1.0 is 2^20, the index of a texel is
    /// `((u >> uShift) & uMask) + ((v >> vShift) & vMask)`.
    struct Texture {
        /// Both sides are at least 1. `data` is left for the caller to set.
        Texture(const Texture2D& texture, int levelWidth, int levelHeight);

        /// Builds the chain below this level down to 1 x 1, or refreshes it in place.
        void generateMipMaps();

        bool ownsData() const { return !storage.empty(); }

        const Texture2D* owner;
        const std::uint8_t* data = nullptr;  ///< laid out as in `Image2D`
        int format;
        int bytesPerPixel;
        int width;
        int height;
        int uShift;
        int vShift;  ///< negative for a level of more than 2^20 texels
        int uMask;
        int vMask;
        int packedShifts;  ///< `uShift` in the high half, `vShift` in the low
        int rowBytes;
        std::unique_ptr<Texture> next;
        std::vector<std::uint8_t> storage;  ///< empty for the base level, which shares the image's pixels
    };

    /// Combines the texel at `u`, `v` with the fragment's colour, in place.
    using PixelSampler = void (*)(const Texture& level, std::uint32_t& colour, int u, int v);

    Texture2D() = default;
    explicit Texture2D(const Reference<Image2D>& newImage) { setImage(newImage); }
    ~Texture2D() override;

    Reference<Image2D> getImage() const { return image; }
    void setImage(const Reference<Image2D>& newImage);
    void setWrapping(int modeS, int modeT);
    void setBlending(int function);
    void setFiltering(int betweenLevels, int withinLevel);

    /// A texture without pixels counts as no texture.
    bool hasPixels() const { return baseLevel != nullptr; }

    /// Called by the image when its pixels have changed, or have come to be.
    void imageChanged();

    /// For the software renderer: brings the mipmaps up to date and files them in `levels`.
    void updateMipmaps();

    /// The software renderer's fetcher for `samplerKey`; null for a decal without colour.
    PixelSampler getPixelSampler() const;

    /// Binds the texture with its environment, and uploads it if it is dirty.
    void bindGLTexture();

    bool isCompatible(const AnimationTrack& track) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    int wrapS = WRAP_REPEAT;
    int wrapT = WRAP_REPEAT;
    int levelFilter = FILTER_BASE_LEVEL;
    int imageFilter = FILTER_NEAREST;
    int blending = FUNC_MODULATE;
    int blendColor = 0;
    Reference<Image2D> image;
    int imageFormat = 0;
    std::unique_ptr<Texture> baseLevel;

    /// Chooses the software texel fetcher, and is kept only without OpenGL. Bits 0 and 1: S and T repeat.
    /// Bits 2-4: RGBA, RGB, ALPHA, LUMINANCE, LUMINANCE_ALPHA. Bits 5-7: ADD, BLEND, MODULATE, REPLACE,
    /// DECAL.
    int samplerKey = 0;

    /// `updateMipmaps` files a level by its smaller side, from 1024 at entry 0 to 1 at entry 10; an OpenGL
    /// upload files it by its number. All other entries are the base level.
    std::array<const Texture*, 16> levels{};
    bool dirty = true;

private:
    void applyProperty(int property, const ArrayReference<float>& value) override;
    Reference<Object3D> getDublicate() const override;

    void resetLevels();
    void updateSamplerKey();
    void upload();

    com::halvora::m3g::OpenGLName glName{com::halvora::m3g::OpenGLName::Kind::Texture};
};

}  // namespace javax::microedition::m3g
