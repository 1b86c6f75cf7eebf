// Points and rectangles, in the host's drawing units.
#pragma once

namespace qkads {

struct CGPoint {
    float x = 0, y = 0;
};

struct CGRect {
    float x = 0, y = 0, width = 0, height = 0;
};

}  // namespace qkads
