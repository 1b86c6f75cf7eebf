#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <sstream>
#include <string>

#include "com/halvora/platform/sensor/AccelerometerDispatcher.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/race/TouchZones.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/media/Manager.h"
#include "tests/shell/NotingMIDlet.h"
#include "tests/support/TestHost.h"

namespace rida::testing {
namespace {

using com::halvora::platform::sensor::AccelerometerDispatcher;
using defaultpkg::CViews;
using defaultpkg::TouchZone;
using defaultpkg::TouchZones;
using host::Key;
using host::TouchPhase;
using java::lang::String;
using javax::microedition::lcdui::Canvas;
using javax::microedition::media::Manager;
using javax::microedition::media::Player;
using ::testing::ElementsAre;

class ApplicationTest : public ::testing::Test {
protected:
    static constexpr int RESUME_MS = shell::Application::RESUME_DELAY_MS;

    ApplicationTest() { _application.applicationDidFinishLaunching(); }

    int framesIn(int milliseconds) {
        _host.advance(milliseconds);
        return std::exchange(_journal.frames, 0);
    }

    void enter(int view) {
        _journal.view = view;
        _host.advance(NotingMIDlet::FRAME_MS);
    }

    /// What a press and a release of the key make of the view, with the race ended or not.
    std::string pressAndRelease(Key key, int view, bool raceEnded) {
        _journal.raceEnded = raceEnded;
        enter(view);
        _journal.takeEvents();
        _application.keyChanged(key, true);
        _application.keyChanged(key, false);
        return _journal.takeEvents();
    }

    TestHost _host;
    Journal _journal;
    shell::Application _application{NotingMIDlet::environment(_journal)};
};

TEST_F(ApplicationTest, TakesAMIDletThroughStartSuspendResumeAndDestroy) {
    EXPECT_EQ(_journal.takeEvents(), "start, show");
    EXPECT_EQ(framesIn(1000), 20);

    _application.touchChanged(TouchPhase::Began, 0, 10, 20);
    _application.keyChanged(Key::Up, true);
    _application.focusChanged(false);
    EXPECT_EQ(_journal.takeEvents(), "press 10 20, action 1, lift 10 20, release, pause");

    _application.touchChanged(TouchPhase::Began, 1, 30, 40);
    _application.keyChanged(Key::Enter, true);
    EXPECT_EQ(framesIn(1000), 0);

    _application.focusChanged(true);
    EXPECT_EQ(framesIn(RESUME_MS - 1), 0);
    EXPECT_EQ(_journal.takeEvents(), "");
    EXPECT_EQ(framesIn(1000), 19);

    // What went down while it was suspended does not come up.
    _application.touchChanged(TouchPhase::Ended, 1, 30, 40);
    _application.keyChanged(Key::Enter, false);
    EXPECT_EQ(_journal.takeEvents(), "show");

    _application.applicationWillTerminate();
    _application.applicationWillTerminate();
    EXPECT_EQ(_journal.takeEvents(), "destroy, finalize");
    EXPECT_EQ(framesIn(1000), 0);
}

TEST_F(ApplicationTest, StaysSuspendedWhenTheFocusOnlyPassesBy) {
    _application.focusChanged(false);
    _application.focusChanged(true);
    _host.advance(RESUME_MS / 2);
    _application.focusChanged(false);

    EXPECT_EQ(framesIn(2 * RESUME_MS), 0);
    EXPECT_EQ(_journal.takeEvents(), "start, show, pause");
}

TEST_F(ApplicationTest, KeysAreFingersOnlyWhileARaceLasts) {
    _journal.takeEvents();

    enter(CViews::GAME_INTRO_WAIT);
    _application.keyChanged(Key::Left, true);
    enter(CViews::GAME);
    _application.keyChanged(Key::Space, true);
    _application.keyChanged(Key::Space, false);
    EXPECT_EQ(_journal.takeEvents(), "press 32 160, press 440 305, lift 440 305");

    enter(CViews::MAIN_MENU);
    EXPECT_EQ(_journal.takeEvents(), "lift 32 160");

    _application.keyChanged(Key::Left, false);
    for (const Key key : {Key::Left, Key::Space, Key{'7'}, Key::Escape}) _application.keyChanged(key, true);
    EXPECT_EQ(_journal.takeEvents(), "action 2, key 55, key " + std::to_string(Canvas::KEY_BACK));
}

TEST_F(ApplicationTest, SpaceIsTheFireKeyOnlyWhereTheEndOfARaceAskedForIt) {
    struct Screen {
        int view;
        bool raceEnded;
        bool spaceIsFire;
    };
    constexpr Screen SCREENS[] = {{CViews::RACE_END_ANIMATION, true, true},
                                  {CViews::GAME_END_ANIMATION, false, true},
                                  {CViews::TUTORIAL_MESSAGE, true, true},
                                  {CViews::TUTORIAL_MESSAGE, false, false},
                                  {CViews::TUTORIAL_MESSAGE_WORLD_MAP, true, true},
                                  {CViews::CONGRATULATIONS_TEXT_BOX_WORLD_MAP, true, true},
                                  {CViews::TUTORIAL_MESSAGE_WORLD_MAP, false, false},
                                  {CViews::WORLD_MAP, true, false},
                                  {CViews::PAUSE, true, false},
                                  {CViews::MAIN_MENU, false, false}};

    for (const auto& [view, raceEnded, spaceIsFire] : SCREENS) {
        EXPECT_EQ(pressAndRelease(Key::Space, view, raceEnded), spaceIsFire ? "action 8, release" : "")
            << view << ", " << raceEnded;
    }

    // Held from the result card into the menu after a lost race, where Space means nothing, it is still
    // released as the fire key that it was pressed as.
    _journal.raceEnded = true;
    enter(CViews::RACE_END_ANIMATION);
    _journal.takeEvents();
    _application.keyChanged(Key::Space, true);
    enter(CViews::RACE_FAILED_MENU);
    _application.keyChanged(Key::Space, false);
    EXPECT_EQ(_journal.takeEvents(), "action 8, release");
}

// The race's last words go on with a touch, so once they are up Enter presses the fire button as Space does.
TEST_F(ApplicationTest, EnterIsTheFireButtonsFingerOnceARaceHasEndedAndTheFireKeyElsewhere) {
    struct Screen {
        int view;
        bool raceEnded;
        const char* events;
    };
    constexpr Screen SCREENS[] = {{CViews::GAME, true, "press 440 305, lift 440 305"},
                                  {CViews::GAME, false, "action 8, release"},
                                  {CViews::GAME_INTRO_WAIT, false, "action 8, release"},
                                  {CViews::RACE_END_ANIMATION, true, "action 8, release"}};

    for (const auto& [view, raceEnded, events] : SCREENS)
        EXPECT_EQ(pressAndRelease(Key::Enter, view, raceEnded), events) << view << ", " << raceEnded;

    // Pressed in the race as the fire key, it is let go as that key after the race has ended.
    _journal.raceEnded = false;
    enter(CViews::GAME);
    _journal.takeEvents();
    _application.keyChanged(Key::Enter, true);
    _journal.raceEnded = true;
    enter(CViews::GAME);
    _application.keyChanged(Key::Enter, false);
    EXPECT_EQ(_journal.takeEvents(), "action 8, release");
}

TEST_F(ApplicationTest, ASuspendedGameTakesKeysAsKeysWithSpaceAsFireAndHearsNoRelease) {
    enter(CViews::GAME);
    _journal.takeEvents();
    _journal.suspended = true;

    for (const Key key : {Key::Left, Key::Space, Key::Escape, Key::Enter, Key{'7'}}) {
        _application.keyChanged(key, true);
        _application.keyChanged(key, false);
    }
    _application.touchChanged(TouchPhase::Began, 3, 50, 60);
    _journal.suspended = false;
    _application.touchChanged(TouchPhase::Ended, 3, 50, 60);
    EXPECT_EQ(_journal.takeEvents(), "action 2, action 8, key " + std::to_string(Canvas::KEY_BACK) +
                                         ", action 8, key 55, press 50 60, lift 50 60");

    // Running again, the same keys are the race's buttons.
    _application.keyChanged(Key::Space, true);
    _application.keyChanged(Key::Space, false);
    EXPECT_EQ(_journal.takeEvents(), "press 440 305, lift 440 305");
}

TEST_F(ApplicationTest, EachKeyPressesItsRaceButtonAndNoOther) {
    struct KeyButton {
        Key key;
        const TouchZone& zone;
    };
    const KeyButton KEY_BUTTONS[] = {{Key::Left, TouchZones::LEFT},
                                     {Key::Right, TouchZones::RIGHT},
                                     {Key::Down, TouchZones::BRAKE},
                                     {Key::Space, TouchZones::FIRE},
                                     {Key::Escape, TouchZones::PAUSE}};
    const auto inside = [](int x, int y, const TouchZone& zone) {
        return x >= zone.left && x < zone.left + zone.width && y >= zone.top && y < zone.top + zone.height;
    };

    enter(CViews::GAME);
    _journal.takeEvents();
    for (const KeyButton& button : KEY_BUTTONS) {
        _application.keyChanged(button.key, true);
        std::istringstream event(_journal.takeEvents());
        std::string what;
        int x = -1, y = -1;
        event >> what >> x >> y;
        ASSERT_EQ(what, "press") << static_cast<int>(button.key);

        for (const KeyButton& other : KEY_BUTTONS)
            EXPECT_EQ(inside(x, y, other.zone), &other.zone == &button.zone) << x << ", " << y;
        _application.keyChanged(button.key, false);
        _journal.takeEvents();
    }
}

/// A second of a square wave at half of full scale, as a mono 16-bit WAV file.
std::string squareWave() {
    constexpr std::uint32_t RATE = 22050;
    std::string file;
    const auto put = [&file](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    file += "RIFF";
    put(36 + 2 * RATE, 4);
    file += "WAVEfmt ";
    put(16, 4);  // the size of the format
    put(1, 2);   // PCM
    put(1, 2);   // one channel
    put(RATE, 4);
    put(2 * RATE, 4);  // bytes a second
    put(2, 2);         // bytes a frame
    put(16, 2);        // bits a sample
    file += "data";
    put(2 * RATE, 4);
    for (std::uint32_t i = 0; i < RATE; ++i) put(i / 25 % 2 ? 0x4000 : 0xC000, 2);
    return file;
}

TEST_F(ApplicationTest, TheSoundStaysPausedBehindTheCurtainUntilTheGameResumes) {
    _host.services().audio = std::make_unique<AudioMeter>(host::clock());
    const auto peakOver = [this](int milliseconds) {
        _host.advance(milliseconds);
        return static_cast<AudioMeter&>(host::audio()).takePeak();
    };
    _host.addResource("/tone.wav", squareWave());
    const Reference<Player> tone = Manager::createPlayer(String::fromUtf8("/tone.wav"));
    tone->setLoopCount(-1);
    tone->start();
    EXPECT_GT(peakOver(500), 0.4);

    // Paused, the game waits behind its curtain; the sound fades out.
    _application.focusChanged(false);
    _journal.suspended = true;
    peakOver(500);
    _application.focusChanged(true);
    EXPECT_EQ(peakOver(RESUME_MS + 1000), 0);

    // The press that resumes the game lets the sound go on at the next frame.
    _journal.suspended = false;
    EXPECT_GT(peakOver(500), 0.4);
}

/// Notes each reading, and can be told to stop listening when it is called.
class NotingListener : public javax::microedition::sensor::DataListener {
public:
    void dataReceived(int x, int y, int z) override {
        readings.push_back({x, y, z});
        if (leavesWhenCalled) AccelerometerDispatcher::removeListener(self);
    }

    std::vector<std::array<int, 3>> readings;
    bool leavesWhenCalled = false;
    Reference<NotingListener> self;
};

TEST_F(ApplicationTest, HandsAccelerationInThousandthsOfGravityWhileActive) {
    const auto staying = makeReference<NotingListener>();
    const auto leaving = makeReference<NotingListener>();
    leaving->leavesWhenCalled = true;
    leaving->self = leaving;
    AccelerometerDispatcher::addListener(leaving);
    AccelerometerDispatcher::addListener(staying);

    _application.accelerated(0.5F, -1.2504F, 1e10F);
    _application.accelerated(0, 0, -1);
    _application.focusChanged(false);
    _application.accelerated(1, 1, 1);
    using Reading = std::array<int, 3>;
    EXPECT_THAT(staying->readings, ElementsAre(Reading{500, -1250, INT_MAX}, Reading{0, 0, -1000}));
    EXPECT_THAT(leaving->readings, ElementsAre(Reading{500, -1250, INT_MAX}));

    // Termination lets go of every listener.
    _application.applicationWillTerminate();
    AccelerometerDispatcher::dispatch(1, 1, 1);
    EXPECT_EQ(staying->readings.size(), 2U);
    leaving->self = nullptr;
}

}  // namespace
}  // namespace rida::testing
