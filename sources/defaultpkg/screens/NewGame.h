// What the game sets up at its start, and again when the player resets it.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class NewGame : public virtual GameServices {
public:
    // The screen's size, in 16.16 fixed point.
    static inline int _viewportWidthInModelCoords = 0;
    static inline int _viewportHeightInModelCoords = 0;

    /// Must run only once, before the career is restored, since it begins a new one.
    void hook_initialize() override;

    void hook_tickResetGame() override;

protected:
    static void initStatics() { _viewportWidthInModelCoords = _viewportHeightInModelCoords = 0; }
    static void releaseStatics() {}
};

}  // namespace defaultpkg
