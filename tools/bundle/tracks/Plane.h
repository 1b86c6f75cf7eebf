// Points and tiles of the map. The unit is one tile, y grows downwards, whole numbers are tile centres.
#pragma once

#include <cmath>
#include <compare>
#include <string>
#include <vector>

namespace bundle::tracks {

inline constexpr int MAP_COLUMNS = 64;
inline constexpr int MAP_ROWS = 60;

struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
};

inline double dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}
/// Positive when `b` points to the right of `a`.
inline double cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}
inline double length(Point vector) {
    return std::sqrt(dot(vector, vector));
}
inline Point unit(Point vector) {
    return vector * (1 / length(vector));
}
inline Point rightOf(Point direction) {
    return {-direction.y, direction.x};
}

struct Tile {
    int column = 0;
    int row = 0;

    static Tile at(Point point) { return {int(std::lround(point.x)), int(std::lround(point.y))}; }

    Point centre() const { return {double(column), double(row)}; }
    /// The top left corner, which is the one that carries the tile's height.
    Point corner() const { return {column - 0.5, row - 0.5}; }
    Tile moved(int columns, int rows) const { return {column + columns, row + rows}; }
    std::string name() const { return "[" + std::to_string(column) + ", " + std::to_string(row) + "]"; }

    bool isInsideMap(int margin = 0) const {
        return column >= margin && row >= margin && column < MAP_COLUMNS - margin && row < MAP_ROWS - margin;
    }

    auto operator<=>(const Tile&) const = default;
};

/// Every tile of the map, row by row.
inline const std::vector<Tile>& allTiles() {
    static const std::vector<Tile> tiles = [] {
        std::vector<Tile> list;
        for (int index = 0; index < MAP_COLUMNS * MAP_ROWS; ++index) {
            list.push_back({index % MAP_COLUMNS, index / MAP_COLUMNS});
        }
        return list;
    }();
    return tiles;
}

/// One value for each tile. A tile beyond the border stands for the nearest one inside.
template <typename Value>
class Grid {
public:
    Value& operator[](Tile tile) { return _values[indexOf(tile)]; }
    const Value& operator[](Tile tile) const { return _values[indexOf(tile)]; }

private:
    static int limited(int index, int count) { return index < 0 ? 0 : index < count ? index : count - 1; }
    static int indexOf(Tile tile) {
        return limited(tile.row, MAP_ROWS) * MAP_COLUMNS + limited(tile.column, MAP_COLUMNS);
    }

    std::vector<Value> _values = std::vector<Value>(MAP_COLUMNS * MAP_ROWS);
};

/// A line between two tile centres: a wall or a checkpoint.
struct Segment {
    Tile from;
    Tile to;

    /// Touching counts, but lying on one line does not.
    bool meets(const Segment& other) const { return straddles(other) && other.straddles(*this); }

private:
    bool straddles(const Segment& other) const {
        const Point direction = to.centre() - from.centre();
        const double first = cross(direction, other.from.centre() - from.centre());
        const double second = cross(direction, other.to.centre() - from.centre());
        return first * second <= 0 && first != second;
    }
};

}  // namespace bundle::tracks
