#include "javax/microedition/m3g/Texture2D.h"

#include <algorithm>
#include <bit>

#include "com/halvora/m3g/FixedColor.h"
#include "com/halvora/m3g/M3GObjectList.h"
#include "com/halvora/m3g/rasterizer/Texels.h"
#include "javax/microedition/m3g/AnimationTrack.h"

namespace javax::microedition::m3g {
namespace {

/// The fraction bits of the coordinates that address a level.
constexpr int COORDINATE_BITS = 20;

/// The entry of `levels` for a level whose smaller side is 1.
constexpr int SMALLEST_LEVEL_ENTRY = 10;

// In the order of their codes in the sampler key.
constexpr std::array FORMATS{Image2D::RGBA, Image2D::RGB, Image2D::ALPHA, Image2D::LUMINANCE,
                             Image2D::LUMINANCE_ALPHA};
constexpr std::array FUNCTIONS{Texture2D::FUNC_ADD, Texture2D::FUNC_BLEND, Texture2D::FUNC_MODULATE,
                               Texture2D::FUNC_REPLACE, Texture2D::FUNC_DECAL};

/// An unknown value has code 0.
int codeOf(int value, std::span<const int> values) {
    const auto entry = std::ranges::find(values, value);
    return entry == values.end() ? 0 : static_cast<int>(entry - values.begin());
}

int floorLog2(int value) {
    return static_cast<int>(std::bit_width(static_cast<unsigned>(value))) - 1;
}

/// Averages each byte over 2 x 2 pixels; along a side of 1 a pixel is its own neighbour.
void halve(const Texture2D::Texture& source, Texture2D::Texture& half) {
    const int pixelSize = source.bytesPerPixel;
    const int right = source.width > 1 ? pixelSize : 0;
    const int below = source.height > 1 ? source.rowBytes : 0;

    auto average = half.storage.begin();
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const std::uint8_t* pixel = source.data + 2 * (y * source.rowBytes + x * pixelSize);
            for (const std::uint8_t* byte = pixel; byte != pixel + pixelSize; ++byte) {
                *average++ = (byte[0] + byte[right] + byte[below] + byte[below + right] + 2) >> 2;
            }
        }
    }
}

/// An unknown function leaves the environment as it is.
void applyEnvironment(int function, int blendColor) {
    constexpr std::array MODES{GL_ADD, GL_BLEND, GL_DECAL, GL_MODULATE, GL_REPLACE};
    if (function < Texture2D::FUNC_ADD || function > Texture2D::FUNC_REPLACE) return;

    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, MODES[function - Texture2D::FUNC_ADD]);
    if (function == Texture2D::FUNC_BLEND) {
        glTexEnvxv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR,
                   com::halvora::m3g::opaqueFixedColor(blendColor).data());
    }
}

/// An unknown pair leaves the filters as they are.
void applyFilters(int levelFilter, int imageFilter) {
    struct Filters {
        int level, image;
        GLfixed minification, magnification;
    };
    static constexpr Filters TABLE[] = {
        {Texture2D::FILTER_BASE_LEVEL, Texture2D::FILTER_LINEAR, GL_LINEAR, GL_LINEAR},
        {Texture2D::FILTER_BASE_LEVEL, Texture2D::FILTER_NEAREST, GL_NEAREST, GL_NEAREST},
        {Texture2D::FILTER_LINEAR, Texture2D::FILTER_LINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
        {Texture2D::FILTER_LINEAR, Texture2D::FILTER_NEAREST, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
        {Texture2D::FILTER_NEAREST, Texture2D::FILTER_LINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
        {Texture2D::FILTER_NEAREST, Texture2D::FILTER_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
    };

    for (const Filters& filters : TABLE) {
        if (filters.level != levelFilter || filters.image != imageFilter) continue;
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filters.minification);
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filters.magnification);
    }
}

void applyWrapping(GLenum axis, int mode) {
    glTexParameterx(GL_TEXTURE_2D, axis, mode == Texture2D::WRAP_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT);
}

}  // namespace

Texture2D::Texture::Texture(const Texture2D& texture, int levelWidth, int levelHeight)
    : owner(&texture),
      format(texture.imageFormat),
      bytesPerPixel(Image2D::getBPP(format)),
      width(levelWidth),
      height(levelHeight),
      uShift(COORDINATE_BITS - floorLog2(width)),
      vShift(uShift - floorLog2(height)),
      uMask((1 << floorLog2(width)) - 1),
      vMask(((1 << floorLog2(height)) - 1) << floorLog2(width)),
      packedShifts(uShift << 16 | (vShift & 0xFFFF)),
      rowBytes(bytesPerPixel * width) {}

void Texture2D::Texture::generateMipMaps() {
    if (width == 1 && height == 1) return;

    if (!next) {
        next = std::make_unique<Texture>(*owner, std::max(width / 2, 1), std::max(height / 2, 1));
        next->storage.resize(static_cast<std::size_t>(next->rowBytes) * next->height);
        next->data = next->storage.data();
    }
    halve(*this, *next);
    next->generateMipMaps();
}

Texture2D::~Texture2D() {
    if (image) image->removeTexture(this);
}

void Texture2D::setImage(const Reference<Image2D>& newImage) {
    if (image) image->removeTexture(this);
    image = newImage;
    if (image) image->addTexture(this);

    imageFormat = image ? image->format : 0;
    baseLevel = nullptr;
    resetLevels();
    imageChanged();
    updateSamplerKey();
}

void Texture2D::imageChanged() {
    dirty = true;
    if (baseLevel || !image || !image->hasPixels()) return;

    baseLevel = std::make_unique<Texture>(*this, image->getWidth(), image->getHeight());
    baseLevel->data = image->data.data();
    resetLevels();
}

void Texture2D::setWrapping(int modeS, int modeT) {
    wrapS = modeS;
    wrapT = modeT;
    updateSamplerKey();
}

void Texture2D::setBlending(int function) {
    blending = function;
    updateSamplerKey();
}

void Texture2D::setFiltering(int betweenLevels, int withinLevel) {
    levelFilter = betweenLevels;
    imageFilter = withinLevel;

    resetLevels();
    if (baseLevel && levelFilter == FILTER_BASE_LEVEL) baseLevel->next = nullptr;
    dirty = true;
}

void Texture2D::resetLevels() {
    levels.fill(baseLevel.get());
}

void Texture2D::updateSamplerKey() {
    if (com::halvora::m3g::usesOpenGL()) return;

    const int repeats = (wrapS == WRAP_REPEAT ? 1 : 0) | (wrapT == WRAP_REPEAT ? 2 : 0);
    samplerKey = repeats | codeOf(imageFormat, FORMATS) << 2 | codeOf(blending, FUNCTIONS) << 5;
}

Texture2D::PixelSampler Texture2D::getPixelSampler() const {
    return com::halvora::m3g::pixelSamplerFor(samplerKey);
}

void Texture2D::updateMipmaps() {
    if (!dirty || levelFilter == FILTER_BASE_LEVEL || !baseLevel) return;

    baseLevel->generateMipMaps();
    for (const Texture* level = baseLevel.get(); level; level = level->next.get()) {
        const int entry = SMALLEST_LEVEL_ENTRY - floorLog2(std::min(level->width, level->height));
        if (entry >= 0) levels[entry] = level;
    }
    dirty = false;
}

void Texture2D::bindGLTexture() {
    glName.bind();
    applyEnvironment(blending, blendColor);
    applyFilters(levelFilter, imageFilter);
    applyWrapping(GL_TEXTURE_WRAP_S, wrapS);
    applyWrapping(GL_TEXTURE_WRAP_T, wrapT);
    if (dirty && baseLevel) upload();
}

void Texture2D::upload() {
    if (levelFilter != FILTER_BASE_LEVEL) baseLevel->generateMipMaps();

    const GLenum layout = image->openGLFormat();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int number = 0;
    for (const Texture* level = baseLevel.get(); level; level = level->next.get(), ++number) {
        glTexImage2D(GL_TEXTURE_2D, number, layout, level->width, level->height, 0, layout, GL_UNSIGNED_BYTE,
                     level->data);
        if (number < std::ssize(levels)) levels[number] = level;
    }
    dirty = false;
}

bool Texture2D::isCompatible(const AnimationTrack& track) const {
    return track.targets({AnimationTrack::COLOR}) || Transformable::isCompatible(track);
}

void Texture2D::applyProperty(int property, const ArrayReference<float>& value) {
    if (property != AnimationTrack::COLOR) return Transformable::applyProperty(property, value);
    blendColor = getColor(value);
}

Reference<Object3D> Texture2D::getDublicate() const {
    const auto copy = makeReference<Texture2D>(image);
    copy->setWrapping(wrapS, wrapT);
    copy->setFiltering(levelFilter, imageFilter);
    copy->setBlending(blending);
    copy->blendColor = blendColor & RGB_MASK;
    return copy;
}

void Texture2D::read(M3GInputStream& stream, M3GObjectList& objects) {
    Transformable::read(stream, objects);
    setImage(objects.read<Image2D>(stream));
    blendColor = stream.readColorRGB() & RGB_MASK;
    setBlending(stream.readByte());

    const int modeS = stream.readByte();
    setWrapping(modeS, stream.readByte());

    const int betweenLevels = stream.readByte();
    setFiltering(betweenLevels, stream.readByte());
}

}  // namespace javax::microedition::m3g
