#include "tools/bundle/tracks/Road.h"

#include <algorithm>

#include "tools/bundle/tracks/Noise.h"

namespace bundle::tracks {
namespace {

constexpr double STATION_SPACING = 0.2;
/// The player's tightest circle has a radius of about four tiles.
constexpr double TIGHTEST_RADIUS = 5;
/// The kerb lies inside the road's outermost tiles, which so keep the road's grip.
constexpr double KERB_INSET = 0.15;
constexpr double NEGLIGIBLE = 1e-6;

/// The arc that replaces a waypoint's corner, with the straight that follows it.
struct Bend {
    Waypoint waypoint;
    Point incoming;
    Point outgoing;
    double angle = 0;  ///< in radians, positive to the right
    double reach = 0;  ///< how far before and after the waypoint the arc meets the straights
    double straight = 0;

    double arc() const { return std::abs(angle) * waypoint.radius; }

    /// Centre and direction, `distance` tiles after the start of the arc.
    Station stationAt(double distance) const {
        if (distance >= arc()) return {waypoint.at + outgoing * (reach + distance - arc()), outgoing};

        const double turned = angle * distance / arc();
        const double radius = std::copysign(waypoint.radius, angle);
        const Point pivot = waypoint.at - incoming * reach + rightOf(incoming) * radius;
        const Point forward = incoming * std::cos(turned) + rightOf(incoming) * std::sin(turned);
        return {pivot - rightOf(forward) * radius, forward};
    }
};

std::string nameOf(const Waypoint& waypoint) {
    return Tile::at(waypoint.at).name();
}

Bend bendAt(const Waypoint& before, const Waypoint& waypoint, const Waypoint& after) {
    if (length(after.at - waypoint.at) < 1) throw DesignError(nameOf(waypoint) + " is given twice");

    Bend bend{waypoint, unit(waypoint.at - before.at), unit(after.at - waypoint.at)};
    bend.angle = std::atan2(cross(bend.incoming, bend.outgoing), dot(bend.incoming, bend.outgoing));
    bend.reach = waypoint.radius * std::tan(std::abs(bend.angle) / 2);

    if (std::abs(bend.angle) > NEGLIGIBLE && waypoint.radius < TIGHTEST_RADIUS) {
        throw DesignError("the bend at " + nameOf(waypoint) + " is too tight; its radius must be 5 or more");
    }
    return bend;
}

std::vector<Bend> bendsOf(const std::vector<Waypoint>& waypoints) {
    const std::size_t count = waypoints.size();
    if (count < 4) throw DesignError("a road needs the finish line and at least three bends");

    std::vector<Bend> bends;
    for (std::size_t index = 0; index < count; ++index) {
        bends.push_back(
            bendAt(waypoints[(index + count - 1) % count], waypoints[index], waypoints[(index + 1) % count]));
    }

    for (std::size_t index = 0; index < count; ++index) {
        Bend& bend = bends[index];
        const Bend& next = bends[(index + 1) % count];
        bend.straight = length(next.waypoint.at - bend.waypoint.at) - bend.reach - next.reach;
        if (bend.straight < -NEGLIGIBLE) {
            throw DesignError("the bends at " + nameOf(bend.waypoint) + " and " + nameOf(next.waypoint) +
                              " overlap; move them apart or make them tighter");
        }
    }
    return bends;
}

/// The station `distance` tiles after the middle of one bend, on the way to the middle of the next.
Station stationBetween(const Bend& bend, const Bend& next, double distance) {
    const double toNextArc = bend.arc() / 2 + bend.straight;
    Station station = distance <= toNextArc ? bend.stationAt(bend.arc() / 2 + distance)
                                            : next.stationAt(distance - toNextArc);

    const double blend = ease(distance / (toNextArc + next.arc() / 2));
    station.height = std::lerp(bend.waypoint.height, next.waypoint.height, blend);
    station.halfWidth = std::lerp(bend.waypoint.width, next.waypoint.width, blend) / 2 - KERB_INSET;
    return station;
}

}  // namespace

Road::Road(const std::vector<Waypoint>& waypoints) {
    const std::vector<Bend> bends = bendsOf(waypoints);

    for (std::size_t index = 0; index < bends.size(); ++index) {
        const Bend& bend = bends[index];
        const Bend& next = bends[(index + 1) % bends.size()];
        const double legStart = _lapLength;
        _lapLength += bend.arc() / 2 + bend.straight + next.arc() / 2;

        while (double(_stations.size()) * STATION_SPACING < _lapLength) {
            const double distance = double(_stations.size()) * STATION_SPACING;
            _stations.push_back(stationBetween(bend, next, distance - legStart));
            _stations.back().distance = distance;
        }
    }
    measureClearances();
}

const Station& Road::at(double distance) const {
    const double inLap = distance - std::floor(distance / _lapLength) * _lapLength;
    return _stations[std::size_t(std::lround(inLap / STATION_SPACING)) % _stations.size()];
}

const Station& Road::nearest(Point point) const {
    return *std::ranges::min_element(_stations, {}, [point](const Station& station) {
        return dot(point - station.centre, point - station.centre);
    });
}

void Road::measureClearances() {
    for (const Tile tile : allTiles()) {
        const Station& station = nearest(tile.corner());
        const double side = cross(station.forward, tile.corner() - station.centre);
        _clearances[tile] = std::abs(side) - station.halfWidth;
    }
}

double Road::clearance(Point point) const {
    const Tile tile = Tile::at(point);
    const Point inTile = point - tile.corner();

    return std::lerp(std::lerp(_clearances[tile], _clearances[tile.moved(1, 0)], inTile.x),
                     std::lerp(_clearances[tile.moved(0, 1)], _clearances[tile.moved(1, 1)], inTile.x),
                     inTile.y);
}

}  // namespace bundle::tracks
