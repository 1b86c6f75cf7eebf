// Starting, suspending, resuming and stopping the game.
#pragma once

#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/application/AppCanvas.h"

namespace defaultpkg {

class Lifecycle : public virtual GameServices {
public:
    /// Values of `_applicationSuperState`.
    static constexpr int STATE_NOT_STARTED = 0;
    static constexpr int STATE_RUNNING = 1;
    static constexpr int STATE_SUSPENDED = 2;

    static inline int _applicationSuperState = STATE_NOT_STARTED;
    static inline Reference<AppCanvas> appCanvas;
    static inline Reference<AppCanvas::Display> display;

    /// While either is set, the game does not let itself be suspended.
    static inline bool _ignorePauseEvents = false;
    static inline bool _systemIgnorePauseEvents = false;

    /// Whether the canvas has yet to be shown since the start. Quirk: nothing reads it since a show no longer
    /// resumes the game; it is kept with the rest of the game's state, true at every start.
    static inline bool firstShowNotify = true;

    static inline int _hideNotifyCount = 0;

    static bool isApplicationSuspended() { return _applicationSuperState == STATE_SUSPENDED; }

    static void _pauseAppImpl(bool fromSystem);
    static void _resumeFromSuspendedState() { _startAppImpl(false); }

    void startApp() override { _zephlanStartApp(); }
    void pauseApp() override { _pauseAppImpl(true); }
    void destroyApp(bool unconditional) override { _zephlanDestroyApp(unconditional); }
    void _zephlanStartApp() override;
    void _zephlanDestroyApp(bool unconditional) override;

    // The game needs neither: its clock and its ticks stop with the application.
    void applicationPaused() override {}
    void applicationResumed() override {}

protected:
    static void initStatics();
    static void releaseStatics();

private:
    static void _initializeRoot(const Reference<GameServices>& midlet);
    static void _startAppImpl(bool firstStart);
    static void dropInput();
};

}  // namespace defaultpkg
