// Which areas of the track the camera sees.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class TrackVisibility {
public:
    /// A bit for each area, in two words to a row.
    static inline ArrayReference<int> _visibilityFlags;

    static inline int _visibilitySafeBorder = 1;

    /// Whether the last frame showed the area of this map cell.
    static bool isVisible(int column, int row);

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
