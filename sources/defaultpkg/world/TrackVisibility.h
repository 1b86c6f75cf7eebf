// Which areas of the track the camera sees.
#pragma once

#include <array>

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class TrackVisibility {
public:
    /// A bit for each area, in two words to a row.
    static inline ArrayReference<int> _visibilityFlags;

    /// Reserved: the HUD sets it, and nothing reads it.
    static inline int _visibilitySafeBorder = 1;

    /// For a new track, of which nothing is shown yet.
    static void initTrackVisibility();

    /// Shows the areas ahead of the player that are in the frustum, and hides those shown before.
    static void updateTrackVisibility();
    static void resetTrackVisibility();

    /// Whether the last frame showed the area of this map cell.
    static bool isVisible(int column, int row);

protected:
    static void initStatics() { releaseStatics(); }
    static void releaseStatics() { _visibilityFlags = nullptr; }

private:
    static constexpr int WINDOW_REACH = 3;
    static constexpr int WINDOW_SIZE = 2 * WINDOW_REACH + 1;

    /// The areas that the last pass looked at.
    static inline std::array<int, WINDOW_SIZE * WINDOW_SIZE> _surroundingNodes{};
};

}  // namespace defaultpkg
