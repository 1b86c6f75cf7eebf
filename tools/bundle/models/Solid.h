// The shapes that models are made of. Each is a skin stretched over a stack of rings.
#pragma once

#include <vector>

#include "tools/bundle/models/Space.h"

namespace bundle::models {

/// Anticlockwise seen from the next ring; a ring of radius 0 closes the solid.
using Ring = std::vector<Vector>;

struct Finish {
    std::vector<int> colours;  ///< palette entries; several take turns from band to band
    bool gores = false;        ///< the colours take turns round the rings instead
    bool flat = false;         ///< every face has one shade
    bool glow = false;         ///< no shading at all
    bool bare = false;         ///< no outline
};

struct Solid {
    std::vector<Ring> rings;
    Finish finish = {};

    Solid placed(const Placement& placement) const;
};

struct ProfilePoint {
    double radius = 0;
    double height = 0;
};

struct PathPoint {
    Vector centre;
    double radius = 0;
};

/// The profile, from the bottom up, swept round the y axis.
Solid lathe(const std::vector<ProfilePoint>& profile, int sides);

// These fill the cube of side 1 around the origin and stand along the y axis.
Solid ball(int sides);
Solid cylinder(int sides);
Solid cone(int sides);
Solid box();
/// A box with well rounded edges.
Solid cushion();

/// A torus that lies flat; its middle circle has diameter 1.
Solid hoop(double thickness, int sides);

/// A hose with rounded ends through two or more points.
Solid tube(const std::vector<PathPoint>& path, int sides);

}  // namespace bundle::models
