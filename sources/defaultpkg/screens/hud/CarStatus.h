// What the screen tells of each car: where it is, how it fares, and whether it is aimed at.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class CarStatus {
public:
    /// A marker at the edge of the screen for each opponent that is out of view.
    static void paintCarIndicators();

    /// Over each car nearby: its health, or stars once it is eliminated.
    static void paintCarHealthBars(const Reference<Graphics>& g);
    static void paintCarHealth(const Reference<Graphics>& g, int objectIndex, int carIndex);
    static void paintCarConcussion(const Reference<Graphics>& g, int objectIndex);
    static void paintConcussionAnimation(const Reference<Graphics>& g, int x, int y, int radius);

    static void paintTargetingReticle(const Reference<Graphics>& g);

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
