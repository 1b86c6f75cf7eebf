#include "defaultpkg/framework/application/Lifecycle.h"

#include "defaultpkg/framework/application/Startup.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {

void Lifecycle::_zephlanStartApp() {
    if (_applicationSuperState != STATE_NOT_STARTED) return;
    _applicationSuperState = STATE_SUSPENDED;

    _initializeRoot(this);
    Fonts::_initPlatformBasicData();
    _initializeMainControl();
    Database::_initializeDatabase();
    _initializeCommandSupport();
    _startAppImpl(true);
    appCanvas->_makeCurrent(display);
    ViewHandler::_initializeViewHandler();
}

void Lifecycle::_initializeRoot(const Reference<GameServices>& midlet) {
    display = AppCanvas::Display::getDisplay(midlet);
    appCanvas = makeReference<AppCanvas>();
    Instance = midlet;
}

void Lifecycle::_startAppImpl(bool /*firstStart*/) {
    dropInput();
    if (!isApplicationSuspended()) return;

    _applicationSuperState = STATE_RUNNING;
    Timing::_clock->start();
    game()._startMainLoop();
    ViewPainting::requestRepaint(true);
    appCanvas->_repaintGraphics();
}

void Lifecycle::_pauseAppImpl(bool fromSystem) {
    if (fromSystem && (_systemIgnorePauseEvents || _ignorePauseEvents)) return;
    if (_applicationSuperState != STATE_RUNNING) return;

    _applicationSuperState = STATE_SUSPENDED;
    dropInput();
    ViewPainting::requestRepaint(true);
    Timing::_clock->pause();
    game()._pauseMainLoop();
    game()._commandsChanged();
    appCanvas->_repaintGraphics();
}

void Lifecycle::_zephlanDestroyApp(bool /*unconditional*/) {
    Timing::_clock->stop();
    _stopMainLoop();
    if (Startup::_platformInitialized) AudioControl::_stopAllSoundsInstantly();
}

void Lifecycle::dropInput() {
    Keys::resetAllActions();
    Keys::resetAllKeys();
    Pointers::resetPointers();
}

void Lifecycle::initStatics() {
    releaseStatics();
    _applicationSuperState = STATE_NOT_STARTED;
    _ignorePauseEvents = _systemIgnorePauseEvents = false;
    firstShowNotify = true;
    _hideNotifyCount = 0;
}

void Lifecycle::releaseStatics() {
    appCanvas = nullptr;
    display = nullptr;
    Instance = nullptr;
}

}  // namespace defaultpkg
