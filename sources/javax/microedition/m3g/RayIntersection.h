// The question and the answer of picking.
#pragma once

#include "javax/microedition/m3g/Transformable.h"

namespace javax::microedition::m3g {

class Node;

struct Ray {
    /// The same ray in the space that `toOuter` maps to the ray's own.
    Ray inside(Transform toOuter) const {
        toOuter.invert();
        Ray ray = *this;
        toOuter.transform(ray.origin[0], ray.origin[1], ray.origin[2]);
        toOuter.transformNormal(ray.direction[0], ray.direction[1], ray.direction[2]);
        return ray;
    }

    Vector3 origin{};
    Vector3 direction{};
};

/// The nearest hit so far.
struct RayIntersection {
    Node* node = nullptr;
    int submeshIndex = 0;
    float distance = -1;  ///< in lengths of the ray's direction; negative before the first hit
};

}  // namespace javax::microedition::m3g
