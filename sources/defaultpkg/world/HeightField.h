// The hills of the level.
#pragma once

#include "defaultpkg/base/Runtime.h"
#include "defaultpkg/world/WorldSpace.h"

namespace defaultpkg {

class HeightField {
public:
    /// An even height from 0 to 254 for the north-west corner of each map cell, row after row.
    static inline ArrayReference<char> _heightField;

    static void loadHeightField();

    /// Beyond the map, the height of its edge.
    static int heightAt(int column, int row);

    /// Blended from the four corners round a 16.16 point.
    static int getTrackElevationInHeightfieldCoords(int x, int y);

    /// The place in the scene where the ground lies under a point.
    static WorldVector groundAt(Vector point);

    /// The normal of the ground, half as steep as it is, from three samples `reach` away from the point.
    static WorldVector softenedNormalAt(Vector point, int reach, int heading);

protected:
    static void initStatics() { releaseStatics(); }
    static void releaseStatics() { _heightField = nullptr; }
};

}  // namespace defaultpkg
