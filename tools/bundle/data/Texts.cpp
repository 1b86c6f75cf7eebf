#include "tools/bundle/data/Texts.h"

#include "defaultpkg/constants/CStrings.h"

namespace bundle {
namespace {

using defaultpkg::CStrings;

/// The kinds of use in the developer's check.
constexpr int SINGLE_LINE = 0;
constexpr int WRAPPED = 1;
constexpr int SCROLLING = 2;

/// An array takes the ids from its name's on; a table adds the ids of its keys, which name commands.
void addTexts(std::map<int, Text>& texts, int id, const Entry& entry, const Entry& box) {
    if (entry.isArray()) {
        for (const Entry& item : entry.items()) addTexts(texts, id++, item, box);
    } else if (entry.isTable()) {
        for (const Entry& item : entry.items()) addTexts(texts, id + item.id("CCommands", item.key()), item, box);
    } else if (id >= CStrings::COUNT || !texts.emplace(id, Text{entry, box}).second) {
        entry.refuse("has an id that is too high, or taken");
    }
}

Bytes writeStrings(const std::map<int, Text>& texts) {
    ByteWriter file;
    file.number(0, 3).u16(std::ssize(texts));
    for (const auto& [id, text] : texts) {
        const std::string utf8 = text.entry.text();
        file.u16(id).u16(std::ssize(utf8) + 2).u16(std::ssize(utf8)).append(utf8);
    }
    return file.bytes;
}

Bytes writeUses(const std::map<int, Text>& texts) {
    ByteWriter file;
    for (const auto& [id, text] : texts) {
        const Entry& box = text.box;
        const int kind = !box.has("heading") ? SINGLE_LINE : box.has("height") ? WRAPPED : SCROLLING;
        file.u16(id).u8(1).u8(kind).u8(box.integerOr("layout", 0)).u8(box["font"].id("CFonts"));
        if (kind != SINGLE_LINE) file.u8(box["heading"].id("CFonts"));
    }
    return file.u16(-1).bytes;
}

}  // namespace

std::map<int, Text> readTexts(const Entry& source) {
    std::map<int, Text> texts;
    for (const Entry& section : source.items()) {
        const Entry box = section["box"];
        box.allowOnly({"font", "heading", "width", "height", "layout"});
        for (const Entry& entry : section.items()) {
            if (entry.key() != "box") addTexts(texts, entry.id("CStrings", entry.key()), entry, box);
        }
    }
    return texts;
}

Files compileTexts(const std::filesystem::path& content) {
    const std::map<int, Text> texts = readTexts(Entry::read(content / "strings.toml"));
    const std::string settings = readSource(content / "rida.cfg");
    return {{"ridaen", writeStrings(texts)}, {"$check", writeUses(texts)}, {"rida.cfg", {settings.begin(), settings.end()}}};
}

}  // namespace bundle
