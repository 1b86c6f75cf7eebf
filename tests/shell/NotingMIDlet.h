// A MIDlet that only notes what happens to it.
#pragma once

#include <string>
#include <utility>

#include "java/util/Timer.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/game/GameCanvas.h"
#include "shell/Application.h"

namespace rida::testing {

using com::halvora::memory::makeReference;
using java::lang::Reference;

/// What the MIDlet has noted, and what it is to do. It outlives the MIDlet.
struct Journal {
    void note(const std::string& event) { events += (events.empty() ? "" : ", ") + event; }
    std::string takeEvents() { return std::exchange(events, {}); }

    std::string events;
    int frames = 0;
    int view = 0;
    bool raceEnded = false;
    bool suspended = false;
    std::function<void()> onStart = [] {};
    std::function<void()> onKeyReleased = [] {};
    std::function<void()> onFrame = [] {};  ///< once the frame is out, and the view told of it
};

class NotingCanvas final : public javax::microedition::lcdui::game::GameCanvas {
public:
    explicit NotingCanvas(Journal& journal) : _journal(journal) {}

    void showNotify() override { _journal.note("show"); }
    void pointerPressed(int x, int y, int /*pointerId*/) override { notePoint("press", x, y); }
    void pointerReleased(int x, int y, int /*pointerId*/) override { notePoint("lift", x, y); }

    void keyPressed(int keyCode) override {
        const int action = getGameAction(keyCode);
        _journal.note(action != 0 ? "action " + std::to_string(action) : "key " + std::to_string(keyCode));
    }

    void keyReleased(int keyCode) override {
        // Code 0 is no key: the key that was pressed would stay down.
        _journal.note(keyCode != 0 ? "release" : "release of no key");
        _journal.onKeyReleased();
    }

    void paintFrame() {
        ++_journal.frames;
        flushGraphics();
        _journal.onFrame();
    }

private:
    void notePoint(const std::string& event, int x, int y) {
        _journal.note(event + " " + std::to_string(x) + " " + std::to_string(y));
    }

    Journal& _journal;
};

class NotingMIDlet final : public javax::microedition::midlet::MIDlet {
public:
    static constexpr int FRAME_MS = 50;

    static shell::GameEnvironment environment(Journal& journal) {
        return {[&journal] { return makeReference<NotingMIDlet>(journal); },
                [&journal](const auto& /*midlet*/) { journal.note("finalize"); },
                [&journal] { return journal.view; }, [&journal] { return journal.raceEnded; },
                [&journal] { return journal.suspended; }};
    }

    explicit NotingMIDlet(Journal& journal) : _journal(journal) {}

    void startApp() override {
        _journal.note("start");

        const auto canvas = makeReference<NotingCanvas>(_journal);
        javax::microedition::lcdui::Display::getDisplay(nullptr)->setCurrent(canvas);
        _timer.schedule(makeReference<Painter>(canvas), FRAME_MS, FRAME_MS);
        _journal.onStart();
    }

    void pauseApp() override { _journal.note("pause"); }
    void destroyApp(bool /*unconditional*/) override { _journal.note("destroy"); }

private:
    struct Painter final : java::util::TimerTask {
        explicit Painter(const Reference<NotingCanvas>& target) : canvas(target) {}
        void run() override { canvas->paintFrame(); }

        Reference<NotingCanvas> canvas;
    };

    Journal& _journal;
    java::util::Timer _timer;
};

}  // namespace rida::testing
