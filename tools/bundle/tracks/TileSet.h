// What each of the 48 ground cells of a track atlas shows, and which tile code shows it which way round.
#pragma once

#include <array>
#include <cstdint>

namespace bundle::tracks {

/// The square pictures of a theme's sheet, in the order in which they stand there, four to a row.
enum class Swatch {
    // clang-format off
    ROAD,    FINISH,  ARROW,   ROUGH,
    SLICK,   MUD,     MEADOW,  SHELF,
    GROUND,  DECOR_1, DECOR_2, DECOR_3,
    DECOR_4, DECOR_5, KERB,
    // clang-format on
};

/// A border that crosses a tile, in sixths of it from the top left corner. Borders enter and leave a
/// tile only at 1, 3 or 5 sixths of a side, so a few pictures join up into any curve.
struct Border {
    static constexpr int SIDE = 6;

    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;

    bool exists() const { return *this != Border{}; }
    Border reversed() const { return {toX, toY, fromX, fromY}; }
    bool operator==(const Border&) const = default;
};

/// `inside` lies to the right of the border and `outside` to its left; with no border it fills the tile.
struct TilePicture {
    Swatch inside = Swatch::GROUND;
    Border border = {};
    Swatch outside = Swatch::GROUND;

    bool operator==(const TilePicture&) const = default;
};

using TileCode = std::uint8_t;

inline constexpr int GROUND_CELL_COUNT = 48;

/// A cell's place decides its grip, so pictures that are mostly road stand among the first nine.
const std::array<TilePicture, GROUND_CELL_COUNT>& groundCells();

/// The code of a tile that is all one swatch, turned clockwise where its cell can be turned.
TileCode filledTile(Swatch swatch, int quarterTurns = 0);

/// The code of a tile that shows the picture, which must have a border.
TileCode borderTile(const TilePicture& picture);

}  // namespace bundle::tracks
