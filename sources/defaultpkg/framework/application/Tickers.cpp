#include "defaultpkg/framework/application/Tickers.h"

#include "defaultpkg/framework/application/Lifecycle.h"
#include "defaultpkg/framework/application/MainLoop.h"

namespace defaultpkg {

void TickerTask::run() {
    MainLoop::_tick();
    Lifecycle::appCanvas->_repaintGraphics();
}

void RepaintTicker::run() {
    if (Lifecycle::isApplicationSuspended())
        Lifecycle::appCanvas->_forceRepaintAfterOrientationSwitchIfNecessary(true);
}

}  // namespace defaultpkg
