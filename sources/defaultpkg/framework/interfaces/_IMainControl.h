// Runs the main loop and paints its frames.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class _IMainControl : public Interface<_IMainControl, 0x70000010>, public ClassState<_IMainControl> {
public:
    virtual void _initializeMainControl() = 0;
    virtual void _startMainLoop() = 0;
    virtual void _pauseMainLoop() = 0;
    virtual void _stopMainLoop() = 0;
    virtual void _paintFrame(const Reference<Graphics>& g, int width, int height) = 0;
    virtual void _paintFrameSecondary(const Reference<Graphics>& g, int width, int height) = 0;
};

}  // namespace defaultpkg
