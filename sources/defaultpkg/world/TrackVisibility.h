// Which areas of the track the camera sees.
#pragma once

namespace defaultpkg {

class TrackVisibility {
public:
    /// Whether the last frame showed the area of this map cell.
    static bool isVisible(int column, int row);

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
