// The small map in the corner of the race, which turns with the player. A pixel is a cell.
#pragma once

#include "defaultpkg/model/Entity.h"
#include "defaultpkg/world/LevelSubdivisionCell.h"

namespace defaultpkg {

class Radar {
public:
    static void paintMap();

    /// The rotation that makes the way ahead of a body point up the screen.
    static int angleFacingUp(const Entity& body) {
        return (FixedPoint::QUARTER_TURN - body.headingAngle()) & FixedPoint::ANGLE_MASK;
    }

protected:
    static void initStatics() {}
    static void releaseStatics() {}

private:
    /// Takes cells of the level to pixels from the middle of the window.
    struct MapView {
        Vector playerCell;
        int angle;

        Vector pointOf(Vector cell) const { return (cell - playerCell).rotated(angle); }
        Vector pointOf(int packedCell) const;
    };

    static void paintMapLine(const Reference<Graphics>& g, int fromCell, int toCell, const MapView& view);
    static void paintMapWalls(const Reference<Graphics>& g, const LevelSubdivisionCell& cell,
                              const MapView& view);
    static void paintMapItemMarkers(const Reference<Graphics>& g, const LevelSubdivisionCell& cell,
                                    const MapView& view);
    static void paintMapCheckpointLine(const Reference<Graphics>& g, int checkpoint, const MapView& view);
    static void paintMapCarMarkers(const Reference<Graphics>& g, const MapView& view);
};

}  // namespace defaultpkg
