#include "javax/microedition/m3g/Image2D.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "com/halvora/m3g/M3GInputStream.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/m3g/Texture2D.h"

namespace javax::microedition::m3g {
namespace {

using Pixels = std::vector<std::uint32_t>;

// By format, from ALPHA to RGBA.
constexpr std::array BPP{1, 1, 2, 4, 4};
constexpr std::array BPP_IN_FILES{1, 1, 2, 3, 4};
constexpr std::array<GLenum, 5> OPENGL_FORMATS{GL_ALPHA, GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGBA, GL_RGBA};

/// Of an image in a file, whose record need not hold any pixels to vouch for its size.
constexpr std::int64_t MOST_PIXELS = 4096 * 4096;

bool isKnown(int format) {
    return format >= Image2D::ALPHA && format <= Image2D::RGBA;
}

/// How pixels or palette entries lie in a run of bytes.
struct Encoding {
    std::uint32_t decodeOne(std::span<const char> bytes) const {
        const auto at = [bytes](int index) -> std::uint32_t {
            return static_cast<std::uint8_t>(bytes[index]);
        };
        constexpr std::uint32_t GREY = 0x010101;

        switch (format) {
            case Image2D::ALPHA: return at(0) << 24;
            case Image2D::LUMINANCE: return at(0) * GREY;
            case Image2D::LUMINANCE_ALPHA: return at(1) << 24 | at(0) * GREY;
            default:
                const std::uint32_t alpha = format == Image2D::RGBA ? at(3) : 0;
                return alpha << 24 | at(isBlueFirst ? 2 : 0) << 16 | at(1) << 8 | at(isBlueFirst ? 0 : 2);
        }
    }

    Pixels decode(std::span<const char> bytes) const {
        Pixels pixels;
        for (; std::ssize(bytes) >= size; bytes = bytes.subspan(size)) pixels.push_back(decodeOne(bytes));
        return pixels;
    }

    int format;
    int size;
    bool isBlueFirst;
};

/// Nothing when an index lies outside the palette.
std::optional<Pixels> lookUp(std::span<const char> indices, const Pixels& palette) {
    Pixels pixels;
    for (const std::uint8_t index : indices) {
        if (index >= palette.size()) return std::nullopt;
        pixels.push_back(palette[index]);
    }
    return pixels;
}

/// The bytes of one pixel in `Image2D::data`; smaller formats use the first.
std::array<std::uint8_t, 4> encode(std::uint32_t argb, int format, bool forOpenGL) {
    if (format == Image2D::RGB) argb |= 0xFF000000;
    const std::uint8_t alpha = argb >> 24, red = argb >> 16, green = argb >> 8, blue = argb;

    if (format == Image2D::ALPHA) return {alpha};
    if (format < Image2D::RGB) return {static_cast<std::uint8_t>((red + green + blue) / 3), alpha};
    return forOpenGL ? std::array{red, green, blue, alpha} : std::bit_cast<std::array<std::uint8_t, 4>>(argb);
}

}  // namespace

Image2D::Image2D(int /*requestedFormat*/, const Reference<Object>& image) : format(RGBA) {
    const auto picture = referenceCast<lcdui::Image>(image);
    if (!picture) return;

    width = picture->getWidth();
    height = picture->getHeight();
    store(picture->bitmap().pixels);
}

int Image2D::getBPP(int pixelFormat) {
    return isKnown(pixelFormat) ? BPP[pixelFormat - ALPHA] : 4;
}

void Image2D::set(const ArrayReference<int>& argb) {
    store(Pixels(argb.begin(), argb.end()));
}

void Image2D::set(const ArrayReference<char>& pixels, const ArrayReference<char>& palette) {
    const Encoding entries{format, getBPP(format), true};
    if (const auto colors = lookUp(pixels.span(), entries.decode(palette.span()))) store(*colors);
}

void Image2D::store(std::span<const std::uint32_t> argb) {
    if (!isKnown(format)) return;
    allocatePixels();

    const bool forOpenGL = com::halvora::m3g::usesOpenGL();
    const std::size_t size = getBPP(format);
    const std::size_t count = std::min(argb.size(), data.size() / size);
    for (std::size_t index = 0; index < count; ++index) {
        std::memcpy(&data[index * size], encode(argb[index], format, forOpenGL).data(), size);
    }
    pixelsChanged();
}

void Image2D::allocatePixels() {
    if (hasPixels()) return;
    data.resize(static_cast<std::size_t>(width) * height * getBPP(format));
    pixelsChanged();
}

void Image2D::pixelsChanged() {
    glDirty = true;
    for (Texture2D* texture : textures) texture->imageChanged();
}

void Image2D::removeTexture(Texture2D* texture) {
    const auto entry = std::ranges::find(textures, texture);
    if (entry != textures.end()) textures.erase(entry);
}

unsigned Image2D::openGLFormat() const {
    return isKnown(format) ? OPENGL_FORMATS[format - ALPHA] : GL_RGBA;
}

void Image2D::bindAsTexture(int x, int y, int cropWidth, int cropHeight) {
    glName.bind();

    // Quirk: the top row is uploaded first, so the image is drawn upside down. The sky pictures allow for it.
    const GLint crop[] = {x, height - y - cropHeight, cropWidth, cropHeight};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, crop);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

    if (glDirty && hasPixels()) upload();
    glDirty = false;
}

void Image2D::upload() const {
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    const auto padded = [](unsigned side) { return static_cast<GLsizei>(std::bit_ceil(side)); };
    const GLenum layout = openGLFormat();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, layout, padded(width), padded(height), 0, layout, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, layout, GL_UNSIGNED_BYTE, data.data());
}

Reference<Object3D> Image2D::getDublicate() const {
    const auto copy = makeReference<Image2D>();
    copy->format = format;
    copy->width = width;
    copy->height = height;
    copy->isMutable = isMutable;
    copy->data = data;
    return copy;
}

void Image2D::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    format = stream.readByte();
    isMutable = stream.readBoolean();
    width = stream.readUInt32();
    height = stream.readUInt32();

    stream.require(isKnown(format), "an image has an unknown format");
    stream.require(width > 0 && height > 0 && std::int64_t{width} * height <= MOST_PIXELS,
                   "an image has an impossible size");
    if (!isMutable && !stream.hasFailed()) readPixels(stream);
}

void Image2D::readPixels(M3GInputStream& stream) {
    const ArrayReference<char> palette = stream.readBytes(stream.readUInt32());
    const ArrayReference<char> pixels = stream.readBytes(stream.readUInt32());

    const Encoding encoding{format, BPP_IN_FILES[format - ALPHA], false};
    const bool isIndexed = palette.length() > 0;
    const bool lengthsFit = palette.length() % encoding.size == 0 &&
                            pixels.length() == width * height * (isIndexed ? 1 : encoding.size);
    if (!stream.require(lengthsFit, "an image's pixels or palette have the wrong length")) return;

    const std::optional<Pixels> colors =
        isIndexed ? lookUp(pixels.span(), encoding.decode(palette.span())) : encoding.decode(pixels.span());
    if (stream.require(colors.has_value(), "an image has an index outside its palette")) store(*colors);
}

}  // namespace javax::microedition::m3g
