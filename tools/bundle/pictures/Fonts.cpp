#include "tools/bundle/pictures/Fonts.h"

#include <algorithm>

#include "tools/bundle/ByteWriter.h"
#include "tools/bundle/Ids.h"
#include "tools/bundle/pictures/Lettering.h"

namespace bundle::pictures {
namespace {

enum Kind { SYSTEM, BITMAP, DERIVED };

constexpr int PAGE_SIZE = 64;
constexpr std::size_t MAX_GLYPHS = 128;
constexpr int NO_GLYPH = -2;
constexpr int TOP_LEFT = 20;

/// Printable ASCII, then the codes that the source adds.
std::u16string readCharacters(const Field& extra) {
    std::u16string characters;
    for (char16_t character = u'!'; character <= u'~'; ++character) characters += character;
    for (const Field& code : extra.list()) characters += char16_t(code.integer(0x80, 0xFFFF));

    if (characters.size() > MAX_GLYPHS) extra.fail("a font holds at most 128 glyphs");
    return characters;
}

/// A map in pages of 64 characters, of which those without an entry are left out.
void writePages(ByteWriter& file, const std::map<char16_t, int>& entries, int fill) {
    const int pageCount = entries.rbegin()->first / PAGE_SIZE + 1;
    file.u16(pageCount);

    for (int page = 0; page < pageCount; ++page) {
        Bytes values;
        for (const auto& [character, value] : entries) {
            if (character / PAGE_SIZE != page) continue;
            values.resize(PAGE_SIZE, std::uint8_t(fill));
            values[character % PAGE_SIZE] = std::uint8_t(value);
        }
        file.u8(std::ssize(values));
        if (!values.empty()) file.u8(0).append(values);
    }
}

/// All bitmap fonts share one section. It has no accent marks and no overrides for its one language.
void writeMapSection(ByteWriter& file, const std::u16string& characters) {
    std::map<char16_t, int> glyphs;
    for (int glyph = 0; const char16_t character : characters) glyphs[character] = glyph++;

    writePages(file.zeros(2), glyphs, NO_GLYPH);
    file.u16(0).u8(0);
}

LetteringStyle readStyle(const Field& font) {
    LetteringStyle style;
    style.face = font["face"].text();
    style.size = font["size"].number(6, 48);
    style.height = font["height"].integer(6, 64);
    style.baseline = font["baseline"].integer(1, style.height);
    style.tracking = font["tracking"].integerOr(0, -2, 8);
    style.outline = font["outline"].numberOr(0, 0, 4);
    style.shadow = font["shadow"].numberOr(0, 0, 4);
    style.top = readColour(font["colour"]);
    style.bottom = font["shade"].exists() ? readColour(font["shade"]) : style.top;
    if (style.outline > 0 || style.shadow > 0) style.ink = readColour(font["ink"]);
    return style;
}

Outfit sheetOutfit(const Lettering& lettering, int cellHeight) {
    return {.anchor = TOP_LEFT,
            .offsetX = -lettering.margin,
            .width = lettering.cellWidth,
            .height = cellHeight,
            .sources = {plainSource(lettering.sheet)}};
}

Bytes bitmapDescriptor(const LetteringStyle& style, int space, int sheet) {
    ByteWriter descriptor;
    descriptor.u8(BITMAP).u8(space).u8(space);  // the advances of a missing glyph and of a blank
    descriptor.u8(0).u8(0).u8(style.baseline - style.height).u8(0);  // above, below, baseline, accent offset
    descriptor.u8(sheet).u8(0).u8(false).u8(sheet).u8(0);  // the glyphs' outfit, low byte first; no accents
    descriptor.u8(true).u8(0).u8(0);                       // proportional, map section, overlap
    return descriptor.bytes();
}

class FontCompiler {
public:
    explicit FontCompiler(const Field& source)
        : _characters(readCharacters(source["extra-characters"])), _table(source["font"]) {}

    Fonts compile() {
        const int count = _ids.of("COUNT", _table);
        for (const Field& font : _table.members()) {
            if (!font["alias"].exists())
                add(font, font["face"].exists() ? bitmapRecord(font) : systemRecord(font));
        }
        for (const Field& font : _table.members()) {
            if (font["alias"].exists()) add(font, aliasRecord(font));
        }

        ByteWriter file;
        writeMapSection(file.zeros(3).u8(1), _characters);
        file.u8(count);
        for (int id = 0; id < count; ++id) {
            if (!_records.contains(id)) _table.fail("font " + std::to_string(id) + " is missing");
            file.zeros(2).append(_records.at(id));
        }
        _fonts.file = file.bytes();
        return _fonts;
    }

private:
    void add(const Field& font, const Bytes& record) {
        if (!_records.emplace(_ids.ofKey(font), record).second) font.fail("is defined twice");
    }

    static Bytes systemRecord(const Field& font) {
        font.allowOnly({"colour"});
        const Bytes descriptor =
            ByteWriter().u8(SYSTEM).u8(0).append(readColour(font["colour"])).zeros(2).bytes();
        return ByteWriter().block(descriptor).bytes();
    }

    Bytes aliasRecord(const Field& font) {
        font.allowOnly({"alias"});
        const int target = _ids.ofText(font["alias"]);
        if (!_fonts.metrics.contains(target)) font["alias"].fail("is no bitmap font");

        _fonts.metrics[_ids.ofKey(font)] = _fonts.metrics.at(target);
        return ByteWriter().block(ByteWriter().u8(DERIVED).u8(0).u8(target).zeros(4).bytes()).bytes();
    }

    Bytes bitmapRecord(const Field& font) try {
        font.allowOnly({"sheet", "face", "size", "height", "baseline", "space", "tracking", "colour", "shade",
                        "outline", "shadow", "ink"});
        const LetteringStyle style = readStyle(font);
        const Lettering lettering = drawLettering(style, _characters);
        const int space = font["space"].integer(1, style.height);

        const int sheet = _outfitIds.ofText(font["sheet"]);
        if (sheet >= _outfitIds.of("COUNT", font) ||
            !_fonts.sheets.emplace(sheet, sheetOutfit(lettering, style.height)).second) {
            font["sheet"].fail("is not a free sprite");
        }

        FontMetrics& metrics = _fonts.metrics[_ids.ofKey(font)] = {style.height, lettering.advances};
        metrics.advances[u' '] = space;

        ByteWriter record;
        writePages(record.block(bitmapDescriptor(style, space, sheet)), lettering.advances, space);
        return record.bytes();
    } catch (const std::invalid_argument& error) {
        font.fail(error.what());
    }

    const Ids _ids{"CFonts"};
    const Ids _outfitIds{"COutfits"};
    std::u16string _characters;
    Field _table;
    std::map<int, Bytes> _records;  ///< by font id: the descriptor, then any advances
    Fonts _fonts;
};

}  // namespace

Fonts compileFonts(const Path& content) {
    const Field source = Field::read(content / "fonts" / "fonts.toml");
    source.allowOnly({"extra-characters", "font"});
    return FontCompiler(source).compile();
}

}  // namespace bundle::pictures
