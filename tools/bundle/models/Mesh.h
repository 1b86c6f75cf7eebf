// Turns solids into triangle strips with the light baked in and an ink outline around them.
#pragma once

#include <vector>

#include "tools/bundle/models/Solid.h"

namespace bundle::models {

struct Vertex {
    Vector position;
    int colour = 0;    ///< palette entry
    double shade = 0;  ///< place on its ramp: 0 is deep shadow, 1 the highlight
};

/// Anticlockwise seen from outside.
using Strip = std::vector<Vertex>;
using Mesh = std::vector<Strip>;

/// `outline` is the ink line's width in model units; 0 draws none.
Mesh buildMesh(const std::vector<Solid>& solids, double outline);

}  // namespace bundle::models
