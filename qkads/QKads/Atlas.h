// The one texture that holds the overlay's artwork and every game's pictures.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "com/halvora/platform/host/Bitmap.h"
#include "qkads/QKads/AdsData.h"
#include "qkads/QKads/Geometry.h"

namespace qkads {

using com::halvora::platform::host::Bitmap;

/// Copies a picture into an atlas, bottom row first and in OpenGL's byte order. Answers the condition that
/// failed, if one did. A picture that does not fit the atlas is refused by the size in its header, before it
/// is decoded. Quirk: a picture that is too large for its place but fits the atlas covers its neighbours.
std::optional<std::string> loadTexture(Bitmap& atlas, int dx, int dy, const std::string& path);

/// Uploads an atlas as a texture with linear filtering, and answers its name.
unsigned uploadTexture(const Bitmap& atlas);

/// Cells of 256 texels, four to a row. The artwork has the first two, and each game one of the others.
class Atlas {
public:
    static constexpr int texW = 1024;

    // Regions, in texels from the bottom left.
    static constexpr CGRect STRIP_END{187, 163, 1, 92};
    static constexpr CGRect WIPE_EDGE{174, 163, 10, 92};
    static constexpr CGRect INTRO_COVER{1, 25, 480, 92};
    static constexpr CGRect PANEL{1, 119, 171, 136};

    static constexpr CGRect tileOf(int game) { return inCell(game, {2, 1, 80, 92}); }
    static constexpr CGRect billboardOf(int game) { return inCell(game, {84, 1, 171, 136}); }
    static constexpr CGRect iconOf(int game) { return inCell(game, {95, 75, 52, 52}); }

    /// A game's picture that cannot be used leaves its place clear. It is logged unless `told` holds its path
    /// already, and its path goes into `told`.
    Atlas(const QKAdsData& games, std::set<std::string>& told);
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    ~Atlas();

    unsigned tex = 0;
    int texH = 0;

private:
    static constexpr int CELL_SIZE = 256;
    static constexpr int CELLS_PER_ROW = texW / CELL_SIZE;
    static constexpr int ARTWORK_CELLS = 2;

    static constexpr CGRect inCell(int game, CGRect region) {
        const int column = (game + ARTWORK_CELLS) % CELLS_PER_ROW;
        const int row = (game + ARTWORK_CELLS) / CELLS_PER_ROW;
        return {region.x + static_cast<float>(column * CELL_SIZE),
                region.y + static_cast<float>(row * CELL_SIZE), region.width, region.height};
    }
};

}  // namespace qkads
