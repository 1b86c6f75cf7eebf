#include "javax/microedition/lcdui/Image.h"

#include <algorithm>

#include "com/halvora/platform/host/Log.h"

namespace javax::microedition::lcdui {

using com::halvora::memory::isRangeInside;

Reference<Image> Image::createImage(const ArrayReference<char>& data, int offset, int length) {
    if (!data || !isRangeInside(offset, length, data.length())) return nullptr;

    std::optional<Bitmap> bitmap = com::halvora::platform::host::decodePng(data.span(offset, length));
    if (!bitmap) return nullptr;
    return java::lang::makeReference<Image>(std::move(*bitmap));
}

void Image::getRGB(const ArrayReference<int>& rgb, int offset, int scanLength, int x, int y, int width,
                   int height) const {
    RIDA_CHECK(isRangeInside(x, width, getWidth()) && isRangeInside(y, height, getHeight()));
    if (width == 0) return;

    for (int row = 0; row < height; ++row) {
        std::copy_n(&_bitmap.at(x, y + row), width, rgb.span(offset + row * scanLength, width).begin());
    }
}

}  // namespace javax::microedition::lcdui
