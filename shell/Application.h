// The application delegate: takes a MIDlet through launch, suspension and termination, and feeds it input.
#pragma once

#include <functional>
#include <set>

#include "com/halvora/platform/host/Host.h"
#include "javax/microedition/midlet/MIDlet.h"
#include "shell/CatalogueHost.h"
#include "shell/GameView.h"

namespace shell {

/// What a start says when another game has its save folder, and then it ends.
inline constexpr const char* SAVE_FOLDER_IN_USE = "Rida is already running with this save folder.";

/// All that the shell knows of the game.
struct GameEnvironment {
    using MIDletHandle = java::lang::Reference<javax::microedition::midlet::MIDlet>;

    std::function<MIDletHandle()> initialize;
    std::function<void(const MIDletHandle&)> finalize;
    std::function<int()> currentView;

    /// True from the end of a race, when it asks for a touch or Space to go on, until the next race starts.
    std::function<bool()> hasRaceEnded;

    /// True while the game waits for the press that resumes it.
    std::function<bool()> isSuspended;
};

/// Needs a host that outlives it.
class Application final : public host::InputListener {
public:
    /// How long after becoming active again the game goes on.
    static constexpr int RESUME_DELAY_MS = 500;

    explicit Application(GameEnvironment game) : _game(std::move(game)) {}
    ~Application() override { applicationWillTerminate(); }

    void applicationDidFinishLaunching();
    void applicationWillResignActive();
    void applicationDidBecomeActive();

    /// Does nothing unless the application is running.
    void applicationWillTerminate();

    const GameView& view() const { return _view; }

    void touchChanged(host::TouchPhase phase, int id, int x, int y) override;
    void keyChanged(host::Key key, bool down) override;
    void focusChanged(bool focused) override;
    void accelerated(float x, float y, float z) override;
    void quitRequested() override;

private:
    void resume();
    void resumeSoundWithTheGame();
    void frameEnded(javax::microedition::lcdui::Graphics& graphics);

    GameEnvironment _game;
    GameEnvironment::MIDletHandle _midlet;
    GameView _view;
    std::optional<CatalogueHost> _catalogue;
    bool _active = false;
    bool _soundPaused = false;
    host::RunLoop::TimerHandle _resumeTimer;

    /// Touches that began on a suspended game. They only resume it, and the catalogue never hears of them.
    std::set<int> _resumingTouches;
};

}  // namespace shell
