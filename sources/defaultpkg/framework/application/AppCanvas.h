// The game's canvas: passes input to the framework, and paints and presents its frames.
#pragma once

#include <cstdint>
#include <optional>

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"
#include "java/util/Timer.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/game/GameCanvas.h"

namespace defaultpkg {

/// Marks the canvas of an application.
class _IAppCanvas : public ClassState<_IAppCanvas> {};

class AppCanvas final : public javax::microedition::lcdui::game::GameCanvas, public ClassState<AppCanvas> {
public:
    using Display = javax::microedition::lcdui::Display;

    static inline int _currentScreenId = 0;

    void _makeCurrent(const Reference<Display>& display) { display->setCurrent(this); }

    /// One frame: brings the pointers up to date, runs and paints the view, and presents the picture.
    void _repaintGraphics();

    /// Some displays settle only two seconds after a change of size; this asks for full repaints around then.
    void _forceRepaintAfterOrientationSwitchIfNecessary(bool force);

    void keyPressed(int keyCode) override;
    void keyReleased(int keyCode) override;
    void pointerPressed(int x, int y, int pointerId) override;
    void pointerDragged(int x, int y, int pointerId) override;
    void pointerReleased(int x, int y, int pointerId) override;
    void showNotify() override;
    void hideNotify() override;
    void sizeChanged(int width, int height) override;

    static void initStatics() { _currentScreenId = 0; }

private:
    std::optional<std::int64_t> _sizeChangeTime;
    bool _renewTimer = false;
    Reference<java::util::Timer> _timer = makeReference<java::util::Timer>();
    Reference<java::util::TimerTask> _repaintTask;
};

}  // namespace defaultpkg
