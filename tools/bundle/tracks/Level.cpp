#include "tools/bundle/tracks/Level.h"

#include <algorithm>
#include <span>

#include "tools/bundle/ByteWriter.h"

namespace bundle::tracks {
namespace {

/// The format has room for eight routes; the game drives the first two.
constexpr int UNUSED_ROUTES = 6;

bool comesNear(int first, int second, int cell, int cellSize) {
    return std::max(first, second) + 1 >= cell * cellSize &&
           std::min(first, second) - 1 < (cell + 1) * cellSize;
}

/// The wall segments that a car in the cell, or just beside it, can touch.
std::vector<Segment> wallsOfCell(const Level& level, int cellColumn, int cellRow) {
    std::vector<Segment> segments;
    for (const Wall& wall : level.walls) {
        std::ranges::copy_if(wall, std::back_inserter(segments), [&](const Segment& segment) {
            return comesNear(segment.from.column, segment.to.column, cellColumn, CELL_COLUMNS) &&
                   comesNear(segment.from.row, segment.to.row, cellRow, CELL_ROWS);
        });
    }
    return segments;
}

void putTiles(ByteWriter& record, std::span<const Tile> tiles) {
    for (const Tile tile : tiles) record.u8(tile.column).u8(tile.row);
}

void putSegments(ByteWriter& record, const std::vector<Segment>& segments) {
    record.u8(2 * std::ssize(segments));
    for (const Segment& segment : segments) putTiles(record, std::array{segment.from, segment.to});
}

}  // namespace

Bytes levelRecord(const Level& level) {
    ByteWriter record;
    record.u8(MAP_COLUMNS).u8(MAP_ROWS);
    for (const Tile tile : allTiles()) record.u8(level.tiles[tile]);

    for (int row = 0; row < MAP_ROWS / CELL_ROWS; ++row) {
        for (int column = 0; column < MAP_COLUMNS / CELL_COLUMNS; ++column) {
            putSegments(record, wallsOfCell(level, column, row));
        }
    }

    for (const std::vector<Tile>& route : level.routes) putTiles(record.u8(std::ssize(route)), route);
    record.zeros(UNUSED_ROUTES);

    putSegments(record, level.checkpoints);
    record.u8(0);  // a list that the game skips
    putTiles(record, level.startGrid);

    record.u16(std::ssize(level.things));
    for (const Thing& thing : level.things) putTiles(record.u16(thing.type), std::array{thing.tile});
    return record.bytes();
}

Bytes heightMap(const Level& level) {
    Bytes heights;
    for (const Tile tile : allTiles()) heights.push_back(level.heights[tile]);
    return heights;
}

}  // namespace bundle::tracks
