// What the race runs on: walls, checkpoints, the computer drivers' routes and the start grid.
#include <algorithm>
#include <limits>

#include "tools/bundle/tracks/LevelBuilder.h"

namespace bundle::tracks {
namespace {

constexpr int LEFT = -1;
constexpr int RIGHT = 1;

/// Tiles between the road's edge and the wall, and how far a post may stand from there.
constexpr double VERGE = 0.65;
constexpr double POST_TOLERANCE = 0.6;
constexpr double LONGEST_WALL = 8;
/// What one more segment costs beside a wall's squared straying; it keeps walls from zigzagging.
constexpr double SEGMENT_COST = 0.12;

/// The computer drivers' catching up and slowing down is tuned to this spacing.
constexpr double CHECKPOINT_SPACING = 6;
/// Tiles by which a checkpoint reaches past the road's edge, and so past the wall.
constexpr double CHECKPOINT_OVERHANG = 1.9;

constexpr double NODE_SPACING = 2;
constexpr double LANE_OFFSET = 0.7;
/// A driver takes a node as reached from four tiles away, so nodes lie that far ahead of their lane.
constexpr double NODE_LEAD = 4;

/// A tile at which a wall may bend.
struct Post {
    Tile tile;
    double distance = 0;
};

/// The posts on one side of the road in driving order, from the finish line round to it again.
std::vector<Post> postsOf(const Road& road, int side) {
    const Station& finish = road.at(0);
    const Tile first = Tile::at(finish.beside(side * (finish.halfWidth + VERGE)));

    std::vector<Post> posts{{first, 0}};
    for (const Tile tile : allTiles()) {
        if (tile == first || std::abs(road.clearance(tile.centre()) - VERGE) > POST_TOLERANCE) continue;

        const Station& station = road.nearest(tile.centre());
        if (cross(station.forward, tile.centre() - station.centre) * side > 0) {
            posts.push_back({tile, station.distance});
        }
    }

    std::ranges::stable_sort(posts, {}, &Post::distance);
    posts.push_back({first, road.lapLength()});
    return posts;
}

double costOf(const Road& road, Tile from, Tile to) {
    constexpr int SAMPLES = 16;
    const Point span = to.centre() - from.centre();

    double straying = 0;
    for (int sample = 0; sample < SAMPLES; ++sample) {
        const double error = road.clearance(from.centre() + span * ((sample + 0.5) / SAMPLES)) - VERGE;
        straying += error * error;
    }
    return SEGMENT_COST + straying / SAMPLES * length(span);
}

/// Walls bend only at tile centres; this is the cheapest chain of posts round the lap.
Wall traceWall(const Road& road, int side) {
    const std::vector<Post> posts = postsOf(road, side);
    std::vector<double> costs(posts.size(), std::numeric_limits<double>::infinity());
    std::vector<std::size_t> previous(posts.size());

    costs[0] = 0;
    for (std::size_t to = 1; to < posts.size(); ++to) {
        for (std::size_t from = to;
             from-- > 0 && posts[to].distance - posts[from].distance <= LONGEST_WALL;) {
            const double cost = costs[from] + costOf(road, posts[from].tile, posts[to].tile);
            if (cost < costs[to]) {
                costs[to] = cost;
                previous[to] = from;
            }
        }
    }

    Wall wall;
    for (std::size_t index = posts.size() - 1; index > 0; index = previous[index]) {
        const Tile ahead = posts[index].tile;
        const Tile behind = posts[previous[index]].tile;
        wall.push_back(side == RIGHT ? Segment{behind, ahead} : Segment{ahead, behind});
    }
    if (side == RIGHT) std::ranges::reverse(wall);
    return wall;
}

std::vector<Tile> planRoute(const Road& road, int side) {
    std::vector<Tile> nodes;
    for (double distance = 0; distance < road.lapLength() - NODE_SPACING / 2; distance += NODE_SPACING) {
        const Station& station = road.at(distance);
        nodes.push_back(Tile::at(station.beside(side * LANE_OFFSET) + station.forward * NODE_LEAD));
    }
    return nodes;
}

}  // namespace

std::array<Wall, 2> traceWalls(const Road& road) {
    return {traceWall(road, LEFT), traceWall(road, RIGHT)};
}

std::array<std::vector<Tile>, 2> planRoutes(const Road& road) {
    return {planRoute(road, LEFT), planRoute(road, RIGHT)};
}

std::vector<Segment> drawCheckpoints(const Road& road) {
    const int count = int(road.lapLength() / CHECKPOINT_SPACING);

    std::vector<Segment> checkpoints;
    for (int number = 1; number <= count; ++number) {
        const Station& station = road.at(road.lapLength() * (number % count) / count);
        const double reach = station.halfWidth + CHECKPOINT_OVERHANG;
        checkpoints.push_back({Tile::at(station.beside(-reach)), Tile::at(station.beside(reach))});
    }
    return checkpoints;
}

std::array<Tile, 4> lineUpGrid(const Road& road) {
    const Tile finish = Tile::at(road.at(0).centre);
    return {finish.moved(-5, RIGHT), finish.moved(-4, LEFT), finish.moved(-3, RIGHT), finish.moved(-2, LEFT)};
}

}  // namespace bundle::tracks
