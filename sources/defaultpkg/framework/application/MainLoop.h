// The 60 ms tick, and the order of everything that happens in one frame.
#pragma once

#include "defaultpkg/framework/GameServices.h"
#include "java/util/Timer.h"

namespace defaultpkg {

class MainLoop : public virtual GameServices {
public:
    /// What a tick does before its frame.
    static void _tick();

    void _initializeMainControl() override { _timer = makeReference<java::util::Timer>(); }
    void _startMainLoop() override;
    void _pauseMainLoop() override { _stopMainLoop(); }
    void _stopMainLoop() override;

    /// Ticks the view, resets the input, paints the view, and delivers the trigger that any of that raised.
    void _paintFrame(const Reference<Graphics>& g, int width, int height) override;

    /// There is no second display.
    void _paintFrameSecondary(const Reference<Graphics>& /*g*/, int /*width*/, int /*height*/) override {}

protected:
    static void initStatics() {}
    static void releaseStatics() {}

private:
    Reference<java::util::Timer> _timer;
    Reference<java::util::TimerTask> _tickerTask;
};

}  // namespace defaultpkg
