// The game's twelve fonts, and the platform texts that can be shown before anything is loaded.
#pragma once

#include "defaultpkg/base/Runtime.h"
#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/framework/text/FontData.h"

namespace java::io {
class DataInputStream;
}
namespace javax::microedition::lcdui {
class Font;
}

namespace defaultpkg {

class Fonts {
public:
    using Font = javax::microedition::lcdui::Font;

    // What a character map or an accent map holds in place of a frame number.
    static constexpr int BLANK_GLYPH = -1;
    static constexpr int MISSING_GLYPH = -2;
    static constexpr int NO_ACCENT = -1;

    static inline ArrayReference<Reference<String>> _platformStrings;

    /// Fills `_platformStrings`, and registers the two fonts that need no resource.
    static void _initPlatformBasicData();
    static void _registerPlatformSystemFont(int font, int color);

    /// Reads every font from the font resource. A damaged resource changes nothing.
    static void _initFontSupport();

    /// Of kind `None` for an id that names no font.
    static const FontDescriptor& descriptorOf(int font);
    static int getFontData(int font, int field) { return descriptorOf(font).field(field); }

    /// Only for a font of kind `System`.
    static const Reference<Font>& systemFontOf(int font) { return _systemFonts.at(font); }

    // The tables of a bitmap font; without pages where it has none.
    static const PagedMap& characterMapOf(int font);
    static const PagedMap& accentMapOf(int font);
    static const PagedMap& advanceMapOf(int font);

    static int _getGlyphForChar(const PagedMap& characters, char16_t code);
    static int _getAccentForChar(const PagedMap& accents, char16_t code);

    // A character advances the pen by the sum of these two: a glyph has only width, a blank only spacing.
    static int _charWidth_BitmapFont(const FontDescriptor& descriptor, const PagedMap& advances,
                                     char16_t code, bool proportional);
    static int _charSpacing_BitmapFont(const FontDescriptor& descriptor, const PagedMap& characters,
                                       char16_t code);

protected:
    static void initStatics();
    static void releaseStatics();

private:
    static PagedMap _readFontData(java::io::DataInputStream& stream, int fill);
    static void _updateFontData(char16_t code, PagedMap& map, int value, int fill);
    static void readLanguageOverrides(java::io::DataInputStream& stream, PagedMap& characters,
                                      PagedMap& accents);
    static void setDescriptor(int font, FontDescriptor descriptor);

    static constexpr const char* _FONTS_RESOURCE_NAME_PREFIX = "/fnt";

    // By font id.
    static inline std::array<FontDescriptor, CFonts::COUNT> _fonts;
    static inline std::array<Reference<Font>, CFonts::COUNT> _systemFonts;
    static inline std::vector<PagedMap> _adjustedCharSpacingData;

    // By map section, which several fonts may share.
    static inline std::vector<PagedMap> _characterData;
    static inline std::vector<PagedMap> _accentedCharacterData;
};

}  // namespace defaultpkg
