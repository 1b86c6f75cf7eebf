#include "defaultpkg/framework/text/Fonts.h"

#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/Config.h"
#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/resources/Resources.h"
#include "java/io/DataInputStream.h"
#include "javax/microedition/lcdui/Font.h"

namespace defaultpkg {

namespace {

constexpr int PLATFORM_STRING_COUNT = 17;
constexpr int PLATFORM_DARK_COLOR = 0x006AA6;
constexpr int PLATFORM_LIGHT_COLOR = 0xFFFFFF;

// Bytes that are not read: at the start of the resource, and before each map section and each descriptor.
constexpr int RESOURCE_HEADER_SIZE = 3;
constexpr int RECORD_HEADER_SIZE = 2;

const PagedMap& mapAt(const std::vector<PagedMap>& maps, int index) {
    static const PagedMap none;
    return index >= 0 && index < std::ssize(maps) ? maps[index] : none;
}

FontDescriptor readDescriptor(DataInputStream& stream) {
    stream.skipBytes(RECORD_HEADER_SIZE);
    std::vector<char> bytes(std::max(0, stream.readShort()));
    stream.readFully(bytes);
    return FontDescriptor(std::move(bytes));
}

}  // namespace

void Fonts::initStatics() {
    releaseStatics();
    _platformStrings = makeArray<Reference<String>>(PLATFORM_STRING_COUNT);
}

void Fonts::releaseStatics() {
    _platformStrings = nullptr;
    _fonts = {};
    _systemFonts = {};
    _adjustedCharSpacingData = {};
    _characterData = {};
    _accentedCharacterData = {};
}

void Fonts::_initPlatformBasicData() {
    _platformStrings = arrayOf<Reference<String>>({
        Config::PAUSE_LABEL,
        Config::ENABLE_SOUNDS_LABEL,
        Config::LOADING_LABEL,
        Config::SELECT_BUTTON_LABEL,
        Config::EXIT_BUTTON_LABEL,
        Config::RESUME_BUTTON_LABEL,
        Config::YES_BUTTON_LABEL,
        Config::NO_BUTTON_LABEL,
        Config::MORE_BUTTON_LABEL,
        Config::BACK_BUTTON_LABEL,
        Config::ACCEPT_BUTTON_LABEL,
        Config::START_BUTTON_LABEL,
        Config::LANDSCAPE_NOT_SUPPORTED_LABEL,
        Config::POSITION_EXT_FIRST_LABEL,
        Config::POSITION_EXT_SECOND_LABEL,
        Config::POSITION_EXT_THIRD_LABEL,
        Config::POSITION_EXT_DEFAULT_LABEL,
    });

    _registerPlatformSystemFont(CFonts::PLATFORMSYSTEM_DARK, PLATFORM_DARK_COLOR);
    _registerPlatformSystemFont(CFonts::PLATFORMSYSTEM_LIGHT, PLATFORM_LIGHT_COLOR);
}

void Fonts::_registerPlatformSystemFont(int font, int color) {
    const auto channel = [color](int shift) { return static_cast<char>(color >> shift); };
    setDescriptor(font, FontDescriptor({0, 0, channel(16), channel(8), channel(0), 0, 0}));
}

void Fonts::setDescriptor(int font, FontDescriptor descriptor) {
    if (descriptor.kind() == FontDescriptor::Kind::System)
        _systemFonts.at(font) = Font::getFont(descriptor.face(), descriptor.style(), descriptor.size());
    _fonts.at(font) = std::move(descriptor);
}

void Fonts::_initFontSupport() {
    const Reference<DataInputStream> stream = Resources::openResource(_FONTS_RESOURCE_NAME_PREFIX);
    stream->skipBytes(RESOURCE_HEADER_SIZE);

    std::vector<PagedMap> characters;
    std::vector<PagedMap> accents;
    for (int sections = stream->readByte(); sections > 0; --sections) {
        stream->skipBytes(RECORD_HEADER_SIZE);
        characters.push_back(_readFontData(*stream, MISSING_GLYPH));
        accents.push_back(_readFontData(*stream, NO_ACCENT));
        readLanguageOverrides(*stream, characters.back(), accents.back());
    }

    std::vector<FontDescriptor> descriptors;
    std::vector<PagedMap> advances;
    for (int fonts = std::min(stream->readByte(), CFonts::COUNT); fonts > 0; --fonts) {
        const FontDescriptor& font = descriptors.emplace_back(readDescriptor(*stream));
        const bool hasAdvances = font.isBitmap() && font.isProportional();
        advances.push_back(hasAdvances ? _readFontData(*stream, font.defaultAdvance()) : PagedMap());
    }

    if (stream->hasFailed()) return Resources::reportDamaged(_FONTS_RESOURCE_NAME_PREFIX);

    _characterData = std::move(characters);
    _accentedCharacterData = std::move(accents);
    _adjustedCharSpacingData = std::move(advances);
    for (int font = 0; font < std::ssize(descriptors); ++font)
        setDescriptor(font, std::move(descriptors[font]));
}

/// Each page gives one run of entries; the rest of it is `fill`. A page without any is absent.
PagedMap Fonts::_readFontData(DataInputStream& stream, int fill) {
    PagedMap map(std::max(0, stream.readShort()));
    for (int page = 0; page < map.pageCount(); ++page) {
        const int count = stream.readUnsignedByte();
        if (count == 0) continue;

        const int pageStart = page * PagedMap::PAGE_SIZE;
        const int first = stream.readUnsignedByte();
        map.openPageOf(pageStart, fill);
        for (int entry = first; entry < first + count; ++entry) {
            const int value = stream.readByte();
            if (entry < PagedMap::PAGE_SIZE) map.set(pageStart + entry, value, fill);
        }
    }
    return map;
}

/// Each language may give some characters another glyph and accent.
void Fonts::readLanguageOverrides(DataInputStream& stream, PagedMap& characters, PagedMap& accents) {
    for (int language = 0; language < game().getLanguageCount(); ++language) {
        for (int overrides = stream.readByte(); overrides > 0; --overrides) {
            const auto code = static_cast<char16_t>(stream.readUnsignedShort());
            const int glyph = stream.readByte();
            const int accent = stream.readByte();
            if (language != game().getSelectedLanguageIndex()) continue;

            _updateFontData(code, characters, glyph, MISSING_GLYPH);
            _updateFontData(code, accents, accent, NO_ACCENT);
        }
    }
}

void Fonts::_updateFontData(char16_t code, PagedMap& map, int value, int fill) {
    map.set(code, value, fill);
}

const FontDescriptor& Fonts::descriptorOf(int font) {
    static const FontDescriptor none;
    return font >= 0 && font < CFonts::COUNT ? _fonts[font] : none;
}

const PagedMap& Fonts::characterMapOf(int font) {
    return mapAt(_characterData, descriptorOf(font).mapSection());
}

const PagedMap& Fonts::accentMapOf(int font) {
    return mapAt(_accentedCharacterData, descriptorOf(font).mapSection());
}

const PagedMap& Fonts::advanceMapOf(int font) {
    return mapAt(_adjustedCharSpacingData, font);
}

int Fonts::_getGlyphForChar(const PagedMap& characters, char16_t code) {
    return code == u' ' ? BLANK_GLYPH : characters.entryOr(code, MISSING_GLYPH);
}

int Fonts::_getAccentForChar(const PagedMap& accents, char16_t code) {
    return accents.entryOr(code, NO_ACCENT);
}

int Fonts::_charWidth_BitmapFont(const FontDescriptor& descriptor, const PagedMap& advances, char16_t code,
                                 bool proportional) {
    if (code == u' ') return 0;
    return proportional ? advances.entryOr(code, descriptor.defaultAdvance()) : descriptor.defaultAdvance();
}

int Fonts::_charSpacing_BitmapFont(const FontDescriptor& descriptor, const PagedMap& characters,
                                   char16_t code) {
    return code == u' ' || !characters.hasPageOf(code) ? descriptor.blankAdvance() : 0;
}

}  // namespace defaultpkg
