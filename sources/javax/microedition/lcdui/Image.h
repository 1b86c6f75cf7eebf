// An immutable picture with alpha.
#pragma once

#include <memory>

#include "com/halvora/memory/Array.h"
#include "com/halvora/platform/host/Bitmap.h"

namespace javax::microedition::lcdui {

using com::halvora::platform::host::Bitmap;
using java::lang::ArrayReference;
using java::lang::Reference;

class Image final : public java::lang::Object {
public:
    /// A renderer's own copy of the pixels, which goes with the image.
    class Texture {
    public:
        virtual ~Texture() = default;
    };

    explicit Image(Bitmap bitmap) : _bitmap(std::move(bitmap)) {}

    /// Decodes a PNG file. Null when that fails, or when the range is not inside the array.
    static Reference<Image> createImage(const ArrayReference<char>& data, int offset, int length);

    int getWidth() const { return _bitmap.width; }
    int getHeight() const { return _bitmap.height; }

    /// Copies a rectangle of the image as 0xAARRGGBB, rows `scanLength` apart.
    void getRGB(const ArrayReference<int>& rgb, int offset, int scanLength, int x, int y, int width,
                int height) const;

    const Bitmap& bitmap() const { return _bitmap; }
    std::unique_ptr<Texture>& texture() { return _texture; }

private:
    Bitmap _bitmap;
    std::unique_ptr<Texture> _texture;
};

}  // namespace javax::microedition::lcdui
