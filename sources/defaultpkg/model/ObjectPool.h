// The physics objects of a race. The cars' bodies take the first slots.
#pragma once

#include "defaultpkg/model/Entity.h"
#include "defaultpkg/model/SlotList.h"

namespace defaultpkg {

class ObjectPool {
public:
    static constexpr int OBJECT_CAPACITY = 64;

    static inline ArrayReference<Reference<Entity>> s_objectsList;  ///< null until the first race
    static inline ArrayReference<char> s_objectUseBuffer;
    static inline int s_firstObjectIndex = -1;
    static inline int s_lastObjectIndex = -1;
    static inline int s_numPhysicsObjects = 0;

    /// For each vehicle type from 1: half its length, then half its width.
    static inline ArrayReference<int> s_carBoundBoxSizes;

    /// Empties the pool for a new race.
    static void initPhysicsObjects();

    static Entity& objectAt(int slot) { return *s_objectsList[slot]; }
    static void zapObject(int slot) { objectSlots().zap(slot); }

    static SlotList<Entity> objectSlots() {
        return {s_objectsList, s_objectUseBuffer, s_firstObjectIndex, s_lastObjectIndex, s_numPhysicsObjects};
    }

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
