#include "qkads/QKads/Atlas.h"

#include <GLES/gl.h>

#include <algorithm>
#include <bit>
#include <set>

#include "com/halvora/platform/host/Host.h"

namespace qkads {

namespace host = com::halvora::platform::host;

namespace {

using PathGetter = int (*)(const char* game, char* dst, int* size);

void loadGamePicture(Bitmap& atlas, const char* game, PathGetter getPath, CGRect place,
                     std::set<std::string>& told) {
    int size = 0;
    getPath(game, nullptr, &size);
    std::vector<char> path(size);
    getPath(game, path.data(), &size);

    if (const auto fault =
            loadTexture(atlas, static_cast<int>(place.x), static_cast<int>(place.y), path.data())) {
        if (told.insert(path.data()).second)
            host::log("%s: left out, for want of %s", path.data(), fault->c_str());
    }
}

}  // namespace

std::optional<std::string> loadTexture(Bitmap& atlas, int dx, int dy, const std::string& path) {
    const auto file = host::Files::read(path);
    // The size is held against the atlas before the decode: a picture far larger than the atlas would
    // otherwise be decoded in full on the main thread, only to be refused after.
    const std::optional<host::PictureSize> size = file ? host::readPngSize(*file) : std::nullopt;
    if (!size) return "pixels";
    if (dx < 0 || dy < 0) return "dx >= 0 && dy >= 0";
    if (dx + size->width > atlas.width) return "dx + width <= dw";
    if (dy + size->height > atlas.height) return "dy + height <= dh";

    // The copy below trusts the size that was checked, so a decode of another size is no picture either.
    const std::optional<Bitmap> picture = host::decodePng(*file);
    if (!picture || picture->width != size->width || picture->height != size->height) return "pixels";

    for (int row = 0; row < picture->height; ++row) {
        const std::uint32_t* source = &picture->at(0, picture->height - 1 - row);
        std::transform(source, source + picture->width, &atlas.at(dx, dy + row), host::swapRedAndBlue);
    }
    return std::nullopt;
}

unsigned uploadTexture(const Bitmap& atlas) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlas.width, atlas.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

Atlas::Atlas(const QKAdsData& games, std::set<std::string>& told) {
    const int count = games.gameCount() + ARTWORK_CELLS;
    RIDA_CHECK(count <= 16);
    texH = CELL_SIZE * static_cast<int>(std::bit_ceil<unsigned>((count + CELLS_PER_ROW - 1) / CELLS_PER_ROW));

    Bitmap texels(texW, texH);
    const std::string artwork = *host::files().bundlePath("QKads1.dat");
    if (const auto fault = loadTexture(texels, 0, 0, artwork)) {
        if (!host::Files::exists(artwork)) host::exitWith("%s: missing from the bundle", artwork.c_str());
        host::exitWith("%s: cut short, or not a picture that fits (%s)", artwork.c_str(), fault->c_str());
    }

    for (int game = 0; game < games.gameCount(); ++game) {
        // A thumbnail has a column to spare on each side of its tile, for the filter to bleed into.
        loadGamePicture(texels, games.getGameAppId(game), QKAdsData::getThumbFile, inCell(game, {1, 1}),
                        told);
        loadGamePicture(texels, games.getGameAppId(game), QKAdsData::getBillboardFile, billboardOf(game),
                        told);
    }
    tex = uploadTexture(texels);
}

Atlas::~Atlas() {
    glDeleteTextures(1, &tex);
}

}  // namespace qkads
