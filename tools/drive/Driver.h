// Runs the real game without a display, one tick at a time.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "com/halvora/platform/host/HeadlessHost.h"
#include "shell/Application.h"

namespace rida::drive {

namespace host = com::halvora::platform::host;

/// There is at most one at a time. The game has started once it is made, and ends when it goes. It holds its
/// save folder as the game does: made on a folder that another game holds, it ends the program with the
/// game's message.
class Driver {
public:
    struct Options {
        std::string bundleFolder = host::Files::defaultBundleFolder();
        std::string saveFolder;  ///< empty for a fresh temporary one
        host::Renderer renderer = host::Renderer::OpenGL;
        std::uint32_t seed = 0;

        /// For tests that want files which can fail.
        std::function<std::unique_ptr<host::Files>(std::string bundle, std::string saves)> makeFiles =
            nullptr;
    };

    static constexpr int DEFAULT_MAX_TICKS = 2000;

    explicit Driver(const Options& options);

    void tick(int count = 1);

    /// How many ticks have passed since the start, at the driver's hand.
    long ticks() const { return _ticks; }

    /// Ticks until the view is current, or the condition holds; false when that takes too long.
    bool until(int view, int maxTicks = DEFAULT_MAX_TICKS);
    bool until(const std::function<bool()>& condition, int maxTicks = DEFAULT_MAX_TICKS);

    /// Called before each tick, for a player that is a program.
    void setPlayer(std::function<void(Driver&)> player) { _player = std::move(player); }

    // These take effect at the next tick.
    void down(int id, int x, int y) { _application.touchChanged(host::TouchPhase::Began, id, x, y); }
    void move(int id, int x, int y) { _application.touchChanged(host::TouchPhase::Moved, id, x, y); }
    void up(int id);
    void keyChanged(host::Key key, bool isDown) { _application.keyChanged(key, isDown); }

    /// A press and a release, with a tick after each.
    void tap(int x, int y);
    void key(host::Key key);

    void suspend() { _application.applicationWillResignActive(); }

    /// As when the window has the focus again: the game stays behind its curtain, and runs again only after a
    /// tap, Enter or Space.
    void resume();

    /// From the start of the program through the splash screens to the main menu.
    bool bootToMainMenu();

    int view() const;
    bool hasQuit() { return _host.runLoop().isQuitRequested(); }

    /// The last frame.
    host::Bitmap frame() const;
    bool shot(const std::string& path) const;

    host::HeadlessHost& host() { return _host; }

private:
    std::optional<host::TemporaryFolder> _scratchFolder;
    host::HeadlessHost _host;
    shell::Application _application;
    std::function<void(Driver&)> _player;
    long _ticks = 0;
};

}  // namespace rida::drive
