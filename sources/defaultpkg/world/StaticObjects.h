// The props of the track: crates, barrels and decorations.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace javax::microedition::m3g {
class Mesh;
}

namespace defaultpkg {

class StaticObjects {
public:
    static inline ArrayReference<Reference<javax::microedition::m3g::Mesh>> _staticObjects;
    static inline ArrayReference<int> _staticObjectTypes;
    static inline ArrayReference<float> _staticObjectBasePos;  ///< x, height and z of each
    static inline int _numStaticObjects = 0;

    /// Hides the crates, and shows everything else.
    static void resetStatic3dObjectVisibilities();

    /// Spins and bobs the crates and barrels, once a painted frame.
    static void updateMineAndCrateTransformsStuff();

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
