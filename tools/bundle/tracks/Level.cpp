#include "tools/bundle/tracks/Level.h"

#include <algorithm>
#include <span>

namespace bundle::tracks {
namespace {

using Record = std::vector<std::uint8_t>;

/// The format has room for eight routes; the game drives the first two.
constexpr int UNUSED_ROUTES = 6;

bool comesNear(int first, int second, int cell, int cellSize) {
    return std::max(first, second) + 1 >= cell * cellSize && std::min(first, second) - 1 < (cell + 1) * cellSize;
}

void putByte(Record& record, std::size_t value) { record.push_back(std::uint8_t(value)); }

void putShort(Record& record, std::size_t value) {
    putByte(record, value >> 8);
    putByte(record, value);
}

void putTiles(Record& record, std::span<const Tile> tiles) {
    for (const Tile tile : tiles) putShort(record, tile.column << 8 | tile.row);
}

void putSegments(Record& record, const std::vector<Segment>& segments) {
    putByte(record, 2 * segments.size());
    for (const Segment& segment : segments) putTiles(record, std::array{segment.from, segment.to});
}

void putRoutes(Record& record, const Level& level) {
    for (const std::vector<Tile>& route : level.routes) {
        putByte(record, route.size());
        putTiles(record, route);
    }
    record.insert(record.end(), UNUSED_ROUTES, 0);
}

void putThings(Record& record, const std::vector<Thing>& things) {
    putShort(record, things.size());
    for (const Thing& thing : things) {
        putShort(record, thing.type);
        putTiles(record, std::array{thing.tile});
    }
}

}  // namespace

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

std::vector<std::uint8_t> levelRecord(const Level& level) {
    Record record{MAP_COLUMNS, MAP_ROWS};
    for (const Tile tile : allTiles()) record.push_back(level.tiles[tile]);

    for (int row = 0; row < MAP_ROWS / CELL_ROWS; ++row) {
        for (int column = 0; column < MAP_COLUMNS / CELL_COLUMNS; ++column) {
            putSegments(record, wallsOfCell(level, column, row));
        }
    }

    putRoutes(record, level);
    putSegments(record, level.checkpoints);
    putByte(record, 0);  // a list that the game skips
    putTiles(record, level.startGrid);
    putThings(record, level.things);
    return record;
}

std::vector<std::uint8_t> heightMap(const Level& level) {
    Record heights;
    for (const Tile tile : allTiles()) heights.push_back(level.heights[tile]);
    return heights;
}

}  // namespace bundle::tracks
