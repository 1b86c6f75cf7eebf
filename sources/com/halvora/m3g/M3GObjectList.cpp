#include "com/halvora/m3g/M3GObjectList.h"

#include <algorithm>
#include <string>

namespace com::halvora::m3g {

void M3GObjectList::bound(M3GInputStream& stream, const Object3D& object) {
    const Extent extent = extentOf(object);
    if (extent.depth > DEEPEST_NESTING)
        stream.refuse("its objects are nested more than " + std::to_string(DEEPEST_NESTING) + " deep");
    stream.require(extent.walk <= LONGEST_WALK, "its objects share each other too often to be walked");
}

M3GObjectList::Extent M3GObjectList::extentOf(const Object3D& object) {
    if (const auto known = extents.find(&object); known != extents.end()) return known->second;

    Extent extent{.depth = 1, .walk = 1};
    const Object3D::Objects references =
        memory::makeArray<memory::Reference<Object3D>>(object.getReferences(nullptr));
    object.getReferences(references);
    for (const memory::Reference<Object3D>& reference : references) {
        const Extent inner = extentOf(*reference);
        extent.depth = std::max(extent.depth, inner.depth + 1);
        // Kept just past the limit, so that the sum cannot overflow.
        extent.walk = std::min(extent.walk + inner.walk, LONGEST_WALK + 1);
    }
    extents.emplace(&object, extent);
    return extent;
}

}  // namespace com::halvora::m3g
