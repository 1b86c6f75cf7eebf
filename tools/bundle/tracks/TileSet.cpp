#include "tools/bundle/tracks/TileSet.h"

#include <stdexcept>

namespace bundle::tracks {
namespace {

using enum Swatch;

constexpr int SIDE = Border::SIDE;
constexpr int ENTRY_COUNT = 53;
constexpr int GROUP_COUNT = 4;

/// The inside lies below a line from the left side to the right one.
constexpr Border across(int left, int right) {
    return {0, left, SIDE, right};
}
/// The inside lacks the top left corner.
constexpr Border notch(int top, int left) {
    return {0, left, top, 0};
}
/// The inside is only the top left corner.
constexpr Border tip(int top, int left) {
    return {top, 0, 0, left};
}

// In each block of nine the game can turn the first four cells, mirror the others, and do both to the
// sixth. A lopsided border therefore takes either the sixth cell or two of the mirrored ones.
// clang-format off
constexpr std::array<TilePicture, GROUND_CELL_COUNT> CELLS = {{
    // road
    {ROAD, across(1, 1)}, {FINISH, across(1, 1)}, {FINISH}, {ARROW},
    {ROAD, notch(1, 1)}, {ROAD, notch(3, 5)}, {ROAD, notch(1, 3)}, {ROAD, notch(3, 1)}, {ROAD, notch(3, 3)},
    // verge; its first cell also covers everything beyond the map
    {GROUND}, {ROAD, across(3, 3)}, {ROAD, across(5, 5)}, {DECOR_1},
    {ROAD, notch(5, 5)}, {ROAD, across(1, 3)}, {ROAD, notch(1, 5)}, {ROAD, notch(5, 1)}, {ROAD, tip(1, 1)},

    {DECOR_2}, {DECOR_3}, {DECOR_4}, {DECOR_5},
    {ROAD, tip(3, 3)}, {ROAD, across(1, 5)}, {ROAD, tip(5, 5)}, {ROAD, tip(1, 3)}, {ROAD, tip(3, 1)},

    {MEADOW}, {MEADOW, across(3, 3)}, {MEADOW, notch(3, 3)}, {MEADOW, tip(3, 3)},
    {ROAD, tip(1, 5)}, {ROAD, across(3, 5)}, {ROAD, tip(5, 1)}, {ROAD, tip(3, 5)}, {ROAD, tip(5, 3)},
    // rough
    {ROUGH}, {ROUGH, across(3, 3), ROAD}, {ROUGH, notch(3, 3), ROAD}, {ROUGH, tip(3, 3), ROAD},
    {SHELF}, {SHELF, across(3, 3)}, {SHELF, notch(3, 3)}, {SHELF, tip(3, 3)}, {SHELF},
    // a surface each
    {SLICK}, {MUD}, {ROAD},
}};
// clang-format on

Border turned(Border border, int quarterTurns) {
    for (; quarterTurns > 0; --quarterTurns) {
        border = {SIDE - border.fromY, border.fromX, SIDE - border.toY, border.toX};
    }
    return border;
}

// Mirroring swaps left and right, so the border is reversed to keep its inside on the right.
Border mirroredLeftRight(Border border) {
    return {SIDE - border.toX, border.toY, SIDE - border.fromX, border.fromY};
}

Border mirroredTopBottom(Border border) {
    return turned(mirroredLeftRight(border), 2);
}

int cellOf(int entry) {
    return entry / 10 * 9 + entry % 10 - (entry % 10 > 5 ? 1 : 0);
}

/// Where the game shows a cell's border under a tile code.
Border oriented(Border border, int entry, int group) {
    if (entry % 10 < 4) return turned(border, group);

    const bool isTurnedFirst = entry % 10 == 5;
    if (isTurnedFirst) border = turned(border, 1);

    if (group == 0) return border;
    if (group == 3) return turned(border, 2);
    return (group == 1) != isTurnedFirst ? mirroredLeftRight(border) : mirroredTopBottom(border);
}

TileCode codeOf(int entry, int group) {
    return TileCode(group << 6 | entry);
}

}  // namespace

const std::array<TilePicture, GROUND_CELL_COUNT>& groundCells() {
    return CELLS;
}

TileCode filledTile(Swatch swatch, int quarterTurns) {
    for (int entry = 0; entry < ENTRY_COUNT; ++entry) {
        if (CELLS[cellOf(entry)] == TilePicture{swatch}) return codeOf(entry, quarterTurns % GROUP_COUNT);
    }
    throw std::logic_error("no ground cell is filled with this swatch");
}

TileCode borderTile(const TilePicture& picture) {
    for (int entry = 0; entry < ENTRY_COUNT; ++entry) {
        const TilePicture& cell = CELLS[cellOf(entry)];
        if (cell.inside != picture.inside || !cell.border.exists()) continue;

        for (int group = 0; group < GROUP_COUNT; ++group) {
            if (oriented(cell.border, entry, group) == picture.border) return codeOf(entry, group);
        }
    }
    throw std::logic_error("no ground cell shows this border");
}

}  // namespace bundle::tracks
