#include "javax/microedition/lcdui/Font.h"

#include <algorithm>

namespace javax::microedition::lcdui {

using java::lang::makeReference;

Reference<Font> Font::getFont(int face, int style, int size) {
    return makeReference<Font>(com::halvora::platform::host::SystemFont::Style{
        .pixelSize = size == SIZE_SMALL   ? 11
                     : size == SIZE_LARGE ? 18
                                          : 14,
        .monospace = face == FACE_MONOSPACE,
        .bold = (style & STYLE_BOLD) != 0,
        .italic = (style & STYLE_ITALIC) != 0,
        .underlined = (style & STYLE_UNDERLINED) != 0,
    });
}

int Font::charsWidth(const ArrayReference<char16_t>& characters, int offset, int length) const {
    return width(slice({characters.begin(), characters.end()}, offset, length));
}

int Font::substringWidth(const Reference<java::lang::String>& text, int offset, int length) const {
    return width(slice(viewOf(text), offset, length));
}

int Font::width(std::u16string_view text) const {
    int total = 0;
    for (const char16_t character : text) total += charWidth(character);
    return total;
}

const Reference<Image>& Font::glyph(char16_t character) {
    Reference<Image>& image = _glyphs[character];
    if (!image) image = makeReference<Image>(_face.render(character));
    return image;
}

std::u16string_view slice(std::u16string_view text, int offset, int length) {
    const std::int64_t begin = std::clamp<std::int64_t>(offset, 0, std::ssize(text));
    const std::int64_t end = std::clamp<std::int64_t>(std::int64_t{offset} + length, begin, std::ssize(text));
    return text.substr(begin, end - begin);
}

}  // namespace javax::microedition::lcdui
