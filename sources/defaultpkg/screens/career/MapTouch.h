// What a press on the world map means.
#pragma once

namespace defaultpkg {

class MapTouch {
public:
    static constexpr int NO_TILE = -1;

    /// The available tile, other than the current one, that has just been pressed. A press on the card sends
    /// that away instead.
    static int getDirectionFromPointer();

    static bool isPointerInsideToolTip();
};

}  // namespace defaultpkg
