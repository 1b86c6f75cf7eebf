// One of the system's fonts.
#pragma once

#include <map>

#include "com/halvora/platform/host/SystemFont.h"
#include "java/lang/String.h"
#include "javax/microedition/lcdui/Image.h"

namespace javax::microedition::lcdui {

class Font final : public java::lang::Object {
public:
    static constexpr int FACE_SYSTEM = 0;
    static constexpr int FACE_MONOSPACE = 32;
    static constexpr int FACE_PROPORTIONAL = 64;

    static constexpr int STYLE_PLAIN = 0;
    static constexpr int STYLE_BOLD = 1;
    static constexpr int STYLE_ITALIC = 2;
    static constexpr int STYLE_UNDERLINED = 4;

    static constexpr int SIZE_MEDIUM = 0;
    static constexpr int SIZE_SMALL = 8;
    static constexpr int SIZE_LARGE = 16;

    static Reference<Font> getFont(int face, int style, int size);

    explicit Font(const com::halvora::platform::host::SystemFont::Style& style) : _face(style) {}

    int getHeight() const { return _face.height(); }

    /// Quirk: always 0, so text that is anchored at its baseline hangs from there.
    int getBaselinePosition() const { return 0; }

    // Advance widths in pixels. A range is cut to the part that lies inside its text.
    int charWidth(char16_t character) const { return _face.advance(character); }
    int charsWidth(const ArrayReference<char16_t>& characters, int offset, int length) const;
    int substringWidth(const Reference<java::lang::String>& text, int offset, int length) const;
    int width(std::u16string_view text) const;

    /// The character in white, drawn on first use.
    const Reference<Image>& glyph(char16_t character);

private:
    com::halvora::platform::host::SystemFont _face;
    std::map<char16_t, Reference<Image>> _glyphs;
};

/// The part of a range that lies inside the text.
std::u16string_view slice(std::u16string_view text, int offset, int length);

}  // namespace javax::microedition::lcdui
