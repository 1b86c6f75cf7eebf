#include "tools/drive/Driver.h"

#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/model/Timing.h"
#include "javax/microedition/lcdui/GraphicsFlusher.h"
#include "shell/Rida.h"

namespace rida::drive {
namespace {

using defaultpkg::CViews;

/// Apart from the ids that a script or a player is likely to use.
constexpr int TAP_ID = 99;

std::unique_ptr<host::Files> filesFor(const Driver::Options& options,
                                      std::optional<host::TemporaryFolder>& scratch) {
    const std::string saves = options.saveFolder.empty() ? scratch.emplace().path() : options.saveFolder;
    std::unique_ptr<host::Files> files = options.makeFiles
                                             ? options.makeFiles(options.bundleFolder, saves)
                                             : std::make_unique<host::Files>(options.bundleFolder, saves);
    // The same game, so the same rule: one to a save folder.
    if (!files->holdSaveFolder()) host::exitWith("%s", shell::SAVE_FOLDER_IN_USE);
    return files;
}

}  // namespace

Driver::Driver(const Options& options)
    : _host(filesFor(options, _scratchFolder), options.renderer, options.seed),
      _application(shell::ridaEnvironment()) {
    _application.applicationDidFinishLaunching();
}

void Driver::tick(int count) {
    for (int i = 0; i < count && !hasQuit(); ++i) {
        if (_player) _player(*this);
        _host.advance(defaultpkg::Timing::tickInterval);
        ++_ticks;
    }
}

bool Driver::until(int wantedView, int maxTicks) {
    return until([&] { return view() == wantedView; }, maxTicks);
}

bool Driver::until(const std::function<bool()>& condition, int maxTicks) {
    for (int ticks = 0; !condition(); ++ticks) {
        if (ticks >= maxTicks || hasQuit()) return false;
        tick();
    }
    return true;
}

void Driver::up(int id) {
    if (const auto point = _application.view().positionOf(id)) {
        _application.touchChanged(host::TouchPhase::Ended, id, point->x, point->y);
    }
}

void Driver::tap(int x, int y) {
    down(TAP_ID, x, y);
    tick();
    up(TAP_ID);
    tick();
}

void Driver::key(host::Key key) {
    keyChanged(key, true);
    tick();
    keyChanged(key, false);
    tick();
}

void Driver::resume() {
    _application.applicationDidBecomeActive();
    _host.advance(shell::Application::RESUME_DELAY_MS);
}

bool Driver::bootToMainMenu() {
    constexpr int SPLASH_KEY_PRESSES = 300;

    if (!until(CViews::SPLASH_SCREEN)) return false;
    for (int i = 0; i < SPLASH_KEY_PRESSES && view() == CViews::SPLASH_SCREEN; ++i) key(host::Key::Enter);
    return until(CViews::MAIN_MENU);
}

int Driver::view() const {
    return defaultpkg::MIDletEnvironment::currentView();
}

host::Bitmap Driver::frame() const {
    return javax::microedition::lcdui::GraphicsFlusher::getInstance().graphics()->readPixels();
}

bool Driver::shot(const std::string& path) const {
    return host::files().replace(path, host::encodePng(frame()));
}

}  // namespace rida::drive
