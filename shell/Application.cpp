#include "shell/Application.h"

#include "com/halvora/platform/host/Notifications.h"
#include "com/halvora/platform/media/Mixer.h"
#include "com/halvora/platform/runtime/TallyLib/TallyAPI.h"
#include "com/halvora/platform/sensor/AccelerometerDispatcher.h"
#include "java/util/Timer.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/GraphicsFlusher.h"

namespace shell {

using com::halvora::platform::media::Mixer;
using com::halvora::platform::runtime::TallyAPI;
using com::halvora::platform::sensor::AccelerometerDispatcher;
using java::util::Timer;
using javax::microedition::lcdui::Display;
using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::GraphicsFlusher;
using javax::microedition::midlet::Properties;

namespace {

constexpr const char* DEFAULT_ANALYTICS_KEY = "RIDA7SEAFLOOR4RACER2";

void startAnalytics(const Properties& settings) {
    std::string server = settings.get("Analytics-Server").value_or("");
    if (server.ends_with('/')) server.pop_back();

    TallyAPI::setServerURL(server.empty() ? "" : server + "/report");
    TallyAPI::startSession(settings.get("Analytics-Key").value_or(DEFAULT_ANALYTICS_KEY));
}

}  // namespace

void Application::applicationDidFinishLaunching() {
    const Properties settings = Properties::load();
    startAnalytics(settings);

    host::runLoop().clearQuitRequest();
    _catalogue.emplace(settings.get("Catalogue-Server").value_or(""));
    GraphicsFlusher::getInstance().setFrameListener([this](Graphics& graphics) { frameEnded(graphics); });

    _active = true;
    _midlet = _game.initialize();
    _midlet->startApp();
}

void Application::applicationWillResignActive() {
    _resumeTimer = nullptr;
    if (!_active) return;

    _view.releaseAll();
    _resumingTouches.clear();
    _catalogue->cancelTouch();
    _active = false;
    Timer::setIgnoreFirings(true);
    _midlet->pauseApp();
    Mixer::getInstance().setPaused(true);
    _soundPaused = true;
}

void Application::applicationDidBecomeActive() {
    if (!_midlet || _active || _resumeTimer) return;
    _resumeTimer = host::runLoop().schedule(RESUME_DELAY_MS * host::MILLISECOND, 0, [this] { resume(); });
}

void Application::resume() {
    _resumeTimer = nullptr;
    _active = true;
    Timer::setIgnoreFirings(false);
    if (const auto displayable = Display::getDisplay(_midlet)->getCurrent()) displayable->showNotify();
    resumeSoundWithTheGame();
}

void Application::resumeSoundWithTheGame() {
    // A game that waits behind its curtain for a press stays silent until then.
    if (!_soundPaused || !_active || _game.isSuspended()) return;
    _soundPaused = false;
    Mixer::getInstance().setPaused(false);
}

void Application::applicationWillTerminate() {
    if (!_midlet) return;
    host::postNotification(host::UIApplicationWillTerminateNotification);
    TallyAPI::abortUpload();

    _active = false;
    _resumeTimer = nullptr;
    _view = {};
    _catalogue.reset();

    // The renderer outlives its flusher, so that the game's finalisers can give back what it holds for them.
    const auto renderer = GraphicsFlusher::getInstance().graphics();
    GraphicsFlusher::deleteInstance();

    _midlet->invokeDestroyApp(false);
    _game.finalize(std::exchange(_midlet, nullptr));

    Display::deleteInstance();
    AccelerometerDispatcher::cleanup();
    Mixer::deleteInstance();
    Timer::setIgnoreFirings(false);
}

void Application::frameEnded(Graphics& graphics) {
    // The strip stays off the curtain, and stands still with the game.
    if (!_game.isSuspended()) _catalogue->frameEnded(graphics, _game.currentView());
    _view.setCurrentView(_game.currentView(), _game.hasRaceEnded());
    resumeSoundWithTheGame();
}

void Application::touchChanged(host::TouchPhase phase, int id, int x, int y) {
    if (!_active) return;
    if (phase == host::TouchPhase::Began && _game.isSuspended()) _resumingTouches.insert(id);

    const bool resumes = _resumingTouches.contains(id);
    if (resumes && phase == host::TouchPhase::Ended) _resumingTouches.erase(id);
    _view.touchChanged(phase, id, x, y);
    if (!resumes) _catalogue->touchChanged(phase, x, y);
}

void Application::keyChanged(host::Key key, bool down) {
    if (!_active) return;
    if (down && _game.isSuspended()) {
        _view.pressKeyOnSuspendedGame(key);
    } else {
        _view.keyChanged(key, down);
    }
}

void Application::focusChanged(bool focused) {
    if (focused) {
        applicationDidBecomeActive();
    } else {
        applicationWillResignActive();
    }
}

void Application::accelerated(float x, float y, float z) {
    if (_active) AccelerometerDispatcher::dispatch(x, y, z);
}

void Application::quitRequested() {
    host::runLoop().requestQuit();
}

}  // namespace shell
