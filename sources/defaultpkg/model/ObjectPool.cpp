#include "defaultpkg/model/ObjectPool.h"

namespace defaultpkg {

void ObjectPool::initStatics() {
    releaseStatics();
    s_objectUseBuffer = makeArray<char>(OBJECT_CAPACITY);
    s_firstObjectIndex = -1;
    s_lastObjectIndex = -1;
    s_numPhysicsObjects = 0;
}

void ObjectPool::releaseStatics() {
    s_objectsList = nullptr;
    s_objectUseBuffer = nullptr;
    s_carBoundBoxSizes = nullptr;
}

void ObjectPool::initPhysicsObjects() {
    objectSlots().reset();
    if (s_carBoundBoxSizes) return;

    s_carBoundBoxSizes = arrayOf<int>({
        10.0_fx, 10.0_fx,  // the four playable vehicles
        10.0_fx, 10.0_fx,  //
        8.25_fx, 10.0_fx,  //
        10.0_fx, 10.0_fx,  //
        12.5_fx, 8.25_fx,  // the rival
        15.0_fx, 10.0_fx,  // the other opponents
        15.0_fx, 10.0_fx,  //
        15.0_fx, 10.0_fx,  //
        17.5_fx, 12.5_fx,  // the final rival
    });
}

}  // namespace defaultpkg
