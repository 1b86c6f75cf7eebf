// The physics objects as they appear in the scene.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class DynamicObjects {
public:
    /// By slot: whether the last frame showed the object.
    static inline ArrayReference<bool> _dynamicObjectsVisibility;

    static void addDynamicObjectToScene(int slot);
    static void removeDynamicObjectFromScene(int slot);
    static void setDriverRendering(int slot, bool visible);

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
