#include "tools/bundle/words/Texts.h"

#include "defaultpkg/constants/CStrings.h"
#include "tools/bundle/ByteWriter.h"
#include "tools/bundle/Ids.h"
#include "tools/bundle/words/Fit.h"

namespace bundle {
namespace {

using defaultpkg::CStrings;

/// The kinds of use in the developer's check.
constexpr int SINGLE_LINE = 0;
constexpr int WRAPPED = 1;
constexpr int SCROLLING = 2;

/// An array takes the ids from its name's on; a table adds the ids of its keys, which name commands.
void addTexts(std::map<int, Text>& texts, int id, const Field& entry, const Field& box) {
    if (entry.isList()) {
        for (const Field& item : entry.list()) addTexts(texts, id++, item, box);
    } else if (entry.isTable()) {
        for (const Field& item : entry.members())
            addTexts(texts, id + Ids("CCommands").ofKey(item), item, box);
    } else if (id >= CStrings::COUNT || !texts.emplace(id, Text{entry, box}).second) {
        entry.fail("has an id that is too high, or taken");
    }
}

void checkComplete(const std::map<int, Text>& texts, const Field& source) {
    const Ids ids("CStrings");
    for (const auto& [name, id] : ids.all()) {
        const bool standsForNoText = id == CStrings::COUNT || id == CStrings::PICK_UP;
        if (!standsForNoText && !texts.contains(id)) source[name].fail("is missing");
    }
}

Bytes writeStrings(const std::map<int, Text>& texts) {
    ByteWriter file;
    file.zeros(3).u16(std::ssize(texts));
    for (const auto& [id, text] : texts) {
        const std::string utf8 = text.entry.text();
        file.u16(id).u16(std::ssize(utf8) + 2).block(utf8);
    }
    return file.bytes();
}

Bytes writeUses(const std::map<int, Text>& texts) {
    ByteWriter file;
    for (const auto& [id, text] : texts) {
        const Field& box = text.box;
        const int kind = !box["heading"].exists() ? SINGLE_LINE
                         : box["height"].exists() ? WRAPPED
                                                  : SCROLLING;
        file.u16(id)
            .u8(1)
            .u8(kind)
            .u8(box["layout"].integerOr(0, 0, 255))
            .u8(Ids("CFonts").ofText(box["font"]));
        if (kind != SINGLE_LINE) file.u8(Ids("CFonts").ofText(box["heading"]));
    }
    return file.u16(-1).bytes();
}

}  // namespace

std::map<int, Text> readTexts(const Field& source) {
    const Ids ids("CStrings");
    std::map<int, Text> texts;
    for (const Field& section : source.members()) {
        const Field box = section["box"];
        box.allowOnly({"font", "heading", "width", "height", "layout"});
        for (const Field& entry : section.members()) {
            if (entry.key() != "box") addTexts(texts, ids.ofKey(entry), entry, box);
        }
    }
    return texts;
}

Files compileTexts(const Path& content) {
    const Field source = Field::read(content / "strings.toml");
    const std::map<int, Text> texts = readTexts(source);
    checkComplete(texts, source);

    const pictures::Fonts fonts = pictures::compileFonts(content);
    for (const auto& [id, text] : texts) checkFit(text, fonts.metrics);

    // The game takes a last line without its end for one that was cut short.
    std::string settings = readSource(content / "rida.cfg");
    if (!settings.empty() && !settings.ends_with('\n')) settings += '\n';
    return {{"ridaen", writeStrings(texts)},
            {"$check", writeUses(texts)},
            {"rida.cfg", {settings.begin(), settings.end()}}};
}

}  // namespace bundle
