#include "tools/bundle/pictures/Pictures.h"

#include "tools/bundle/Ids.h"
#include "tools/bundle/Parallel.h"
#include "tools/bundle/pictures/Fonts.h"
#include "tools/bundle/pictures/Sprites.h"

namespace bundle::pictures {
namespace {

constexpr int SCREEN_WIDTH = 480;
constexpr int SCREEN_HEIGHT = 320;

struct Splash {
    const char* file;
    const char* drawing;
};

constexpr Splash SPLASHES[] = {
    {"splash-zvr.png", "publisher"},
    {"splash-hlv.png", "studio"},
    {"splash-game.png", "title"},
};

using Sprites = std::vector<std::pair<Field, Outfit>>;

Sprites paintSprites(const Path& file, const Drawings& drawings) {
    Sprites sprites;
    for (const Field& record : Field::read(file).members())
        sprites.emplace_back(record, paintSprite(record, drawings));
    return sprites;
}

/// No screen asks for the second set of arrows; any other sprite that the code names would be missed.
void checkNoneIsMissing(const Outfits& outfits, const Ids& ids, const Path& folder) {
    for (const auto& [name, id] : ids.all()) {
        if (name == "COUNT" || name == "ARROW_ALT" || outfits.contains(id)) continue;
        throw SourceError(folder, name, "has no record");
    }
}

}  // namespace

Files compilePictures(const Path& content) {
    const Path folder = content / "sprites";
    const Drawings drawings(folder);
    const Ids ids("COutfits");
    const int slotCount = ids.all().at("COUNT");

    Fonts fonts = compileFonts(content);
    Outfits outfits = std::move(fonts.sheets);

    const auto paintFile = [&drawings](const Path& file) { return paintSprites(file, drawings); };
    for (Sprites& sprites : inParallel(listSources(folder, ".toml"), paintFile)) {
        for (auto& [record, outfit] : sprites) {
            const int id = ids.ofKey(record);
            if (id >= slotCount) record.fail("lies beyond the last sprite");
            if (!outfits.emplace(id, std::move(outfit)).second) record.fail("is defined twice");
        }
    }
    checkNoneIsMissing(outfits, ids, folder);

    Files files = writeOutfits(outfits, slotCount);
    files["fnt"] = fonts.file;
    for (const auto& [file, drawing] : SPLASHES) {
        if (!drawings.has(drawing)) throw SourceError(folder, drawing, "is not drawn");
        files[file] = paintDrawing(drawing, SCREEN_WIDTH, SCREEN_HEIGHT, drawings).png();
    }
    return files;
}

}  // namespace bundle::pictures
