// The road as a smooth closed curve: the waypoints' polygon with its corners rounded off.
#pragma once

#include <vector>

#include "tools/bundle/tracks/Design.h"

namespace bundle::tracks {

/// A cross-section of the road.
struct Station {
    Point centre;
    Point forward;
    double distance = 0;  ///< from the finish line, in tiles
    double halfWidth = 0;
    double height = 0;

    Point beside(double side) const { return centre + rightOf(forward) * side; }
};

class Road {
public:
    /// Throws DesignError for a bend that is too tight or has no room.
    explicit Road(const std::vector<Waypoint>& waypoints);

    double lapLength() const { return _lapLength; }
    /// Evenly spaced, several to a tile.
    const std::vector<Station>& stations() const { return _stations; }

    /// The distance may be negative or more than a lap.
    const Station& at(double distance) const;
    double distanceOf(Spot spot) const { return spot.percent / 100 * _lapLength; }
    const Station& nearest(Point point) const;

    /// Tiles from the road's edge to the tile's top left corner; negative on the road.
    double cornerClearance(Tile tile) const { return _clearances[tile]; }
    /// The same for any point, interpolated between the corners.
    double clearance(Point point) const;

private:
    void measureClearances();

    std::vector<Station> _stations;
    double _lapLength = 0;
    Grid<double> _clearances;
};

}  // namespace bundle::tracks
