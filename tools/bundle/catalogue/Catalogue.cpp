#include "tools/bundle/catalogue/Catalogue.h"

#include "tools/bundle/Field.h"
#include "tools/bundle/Picture.h"

namespace bundle {
namespace {

Bytes bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

void putWord(Bytes& bytes, std::size_t position, std::size_t word) {
    bytes.resize(std::max(bytes.size(), position + 4));
    for (std::size_t i = 0; i < 4; ++i) bytes[position + i] = static_cast<std::uint8_t>(word >> 8 * i);
}

void replaceAll(std::string& text, const std::string& tag, const std::string& value) {
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size())) {
        text.replace(at, tag.size(), value);
    }
}

/// Draws a template, with each of the game's keys put in place of its "{key}".
Bytes draw(const Path& file, int width, int height, const std::vector<Field>& values = {}) {
    std::string svg = readSource(file);
    for (const Field& value : values) replaceAll(svg, "{" + value.key() + "}", value.text());

    try {
        return Picture::fromSvg(svg, width, height).png();
    } catch (const std::invalid_argument& error) {
        throw SourceError(file, "file", error.what());
    }
}

Files compileTree(const Path& folder) {
    const Field source = Field::read(folder / "catalogue.toml");
    Files tree{
        {"info.txt", bytesOf("version=" + std::to_string(source["version"].integer(1, INT32_MAX)) + "\n")}};

    std::string list;
    int slot = 0;
    for (const Field& game : source["games"].members()) {
        list += "game" + std::to_string(slot++) + "=" + game.key() + "\n";
        tree[game.key() + "/info.txt"] = bytesOf("url=" + game["url"].text() + "\n");
        tree[game.key() + "/thumbnail.png"] = draw(folder / "thumbnail.svg", 82, 92, game.members());
        tree[game.key() + "/billboard.png"] = draw(folder / "billboard.svg", 171, 136, game.members());
    }
    if (slot > 14) source["games"].fail("must be 14 at most");

    tree[source["application"].text() + "/info.txt"] = bytesOf(list);
    return tree;
}

}  // namespace

Bytes packUpdate(const Files& files) {
    constexpr std::size_t LENGTH_AT = 4;
    constexpr std::size_t BALANCE_AT = 8;

    Bytes package = bytesOf("DQKA");
    putWord(package, BALANCE_AT, 0);
    for (const auto& [name, data] : files) {
        if (name.size() > UINT8_MAX) throw SourceError(name, "path", "is longer than 255 bytes");
        package.push_back(static_cast<std::uint8_t>(name.size()));
        package.insert(package.end(), name.begin(), name.end());
        putWord(package, package.size(), data.size());
        package.insert(package.end(), data.begin(), data.end());
    }
    package.resize((package.size() + 3) / 4 * 4);
    putWord(package, LENGTH_AT, package.size());

    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < package.size(); ++i) sum += std::uint32_t{package[i]} << 8 * (i % 4);
    putWord(package, BALANCE_AT, 0 - sum);
    return package;
}

Bytes packFolder(const Path& folder) {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder)] = bytesOf(readSource(entry));
    }
    return packUpdate(files);
}

Files compileCatalogue(const Path& content) {
    const Path folder = content / "catalogue";
    return {{"QKads1.dat", draw(folder / "artwork.svg", 512, 256)},
            {"QKbackground.dat", draw(folder / "band.svg", 320, 50)},
            {"QKadsdefault.upd", packUpdate(compileTree(folder))}};
}

}  // namespace bundle
