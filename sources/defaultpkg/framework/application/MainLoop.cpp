#include "defaultpkg/framework/application/MainLoop.h"

#include "defaultpkg/framework/application/Lifecycle.h"
#include "defaultpkg/framework/application/Tickers.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {

void MainLoop::_tick() {
    ++Timing::tickNumber;
    game()._performBufferedCommands();
    AudioControl::_tickAudioCommands();
}

void MainLoop::_startMainLoop() {
    _tickerTask = makeReference<TickerTask>();
    _timer->schedule(_tickerTask, Timing::tickInterval, Timing::tickInterval);
}

void MainLoop::_stopMainLoop() {
    if (_tickerTask) _tickerTask->cancel();
}

void MainLoop::_paintFrame(const Reference<Graphics>& g, int width, int height) {
    if (!Lifecycle::isApplicationSuspended()) {
        Timing::_clock->update();
        ViewHandler::_tickViewHandler();
        Keys::resetTickInput();
    }

    Drawing::setClip(g, 0, 0, width, height);
    ViewPainting::_paintView(g);

    if (ViewHandler::_lastTrigger != CEvents::NONE) ViewHandler::_triggerNow(ViewHandler::_lastTrigger);
}

}  // namespace defaultpkg
