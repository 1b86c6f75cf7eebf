#include "shell/Desktop.h"

#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "defaultpkg/constants/CViews.h"
#include "tests/shell/NotingMIDlet.h"

namespace rida::testing {
namespace {

namespace host = com::halvora::platform::host;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

/// An X server of the test's own, on whichever display is free, with the fonts that it finds or those that
/// the options name. Its keys do not repeat.
class VirtualDisplay {
public:
    explicit VirtualDisplay(std::vector<std::string> options = {}) {
        int ends[2] = {};
        RIDA_CHECK(pipe(ends) == 0);
        std::vector<std::string> arguments = {
            "Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x800x24", "-noreset", "-r"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        _server = fork();
        RIDA_CHECK(_server >= 0);
        if (_server == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            execvp(argv[0], argv.data());
            std::_Exit(EXIT_FAILURE);
        }

        // The server writes its number once it takes connections.
        close(ends[1]);
        for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) _number += digit;
        close(ends[0]);
    }

    ~VirtualDisplay() {
        kill(_server, SIGTERM);
        waitpid(_server, nullptr, 0);
    }

    bool isRunning() const { return !_number.empty(); }
    std::string name() const { return ":" + _number; }

private:
    pid_t _server = 0;
    std::string _number;
};

/// Each run of the program is a child process, of which a test sees the exit status and standard error.
class DesktopTest : public ::testing::Test {
protected:
    DesktopTest() { std::ofstream(_folder.path() + "/rida.cfg") << "MIDlet-Name: Test\n"; }

    [[noreturn]] void run(std::vector<std::string> arguments, const char* videoDriver = "dummy") {
        constexpr int PATIENCE_SECONDS = 300;
        alarm(PATIENCE_SECONDS);
        std::signal(SIGTERM, SIG_DFL);
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", _folder.path().c_str(), 1);

        arguments.insert(arguments.begin(), "rida");
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());

        const int status = shell::runOnDesktop(static_cast<int>(argv.size()), argv.data(),
                                               NotingMIDlet::environment(_journal));
        std::fputs(_journal.events.c_str(), stderr);
        std::_Exit(status);
    }

    host::TemporaryFolder _folder;
    Journal _journal;
};

TEST_F(DesktopTest, AMistakeOnTheCommandLineGivesOneLineAndStartsNothing) {
    EXPECT_EXIT(run({"--turbo"}), ExitedWithCode(2), "^rida: [^\n]*--turbo[^\n]*\n$");
    EXPECT_EXIT(run({"--renderer", "crayon"}), ExitedWithCode(2), "^rida: [^\n]*crayon[^\n]*\n$");
    EXPECT_EXIT(run({"--data", _folder.path() + "/nowhere"}), ExitedWithCode(1),
                "^rida: [^\n]*/nowhere: the game's bundle is not there[^\n]*\n$");
}

TEST_F(DesktopTest, AnUnwritableSaveFolderIsNamedAndTheGameRunsAllTheSame) {
    // Not even root can make a folder inside a file.
    const std::string saves = _folder.path() + "/rida.cfg/saves";
    _journal.onStart = [] { std::raise(SIGTERM); };

    EXPECT_EXIT(run({"--data", _folder.path(), "--save-dir", saves, "--renderer", "software"}),
                ExitedWithCode(0),
                HasSubstr("rida: " + saves +
                          ": cannot write there, so progress will not be saved\n"
                          "start, show, destroy, finalize"));
}

TEST_F(DesktopTest, AStartOnASaveFolderThatAGameHoldsSaysSoAndEndsWithNothingMadeThere) {
    const std::string saves = _folder.path() + "/saves";
    host::Files runningGame(_folder.path(), saves);
    ASSERT_TRUE(runningGame.holdSaveFolder());
    _journal.onStart = [] { std::raise(SIGTERM); };
    const std::vector<std::string> arguments = {"--data", _folder.path(), "--save-dir",
                                                saves,    "--renderer",   "software"};
    const char* const inUse = "^rida: Rida is already running with this save folder\\.\n$";

    const auto runWithoutDisplay = [&] {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        run(arguments);
    };
    EXPECT_EXIT(runWithoutDisplay(), ExitedWithCode(1), inUse);
    EXPECT_TRUE(std::filesystem::is_empty(saves));

    // On a display it says the same in a box, and ends once the player closes that. The box has a name that
    // xdotool cannot read, so the player waits for a window under the pointer, where the box comes up, and
    // notes that it saw one before it presses Return.
    const std::string seen = _folder.path() + "/box seen";
    const std::string player = R"(
        for try in $(seq 300); do
            root=${root:-$(xdotool mousemove 0 0 getmouselocation --shell | sed -n s/^WINDOW=//p)}
            window=$(xdotool mousemove 640 290 getmouselocation --shell | sed -n s/^WINDOW=//p)
            [ "$window" != "$root" ] && touch ')" +
                               seen + R"(' && exec xdotool key Return
            sleep 0.1
        done &)";
    const VirtualDisplay display;
    ASSERT_TRUE(display.isRunning());
    const auto runOnDisplay = [&] {
        setenv("DISPLAY", display.name().c_str(), 1);
        RIDA_CHECK(std::system(player.c_str()) == 0);
        run(arguments, "x11");
    };
    EXPECT_EXIT(runOnDisplay(), ExitedWithCode(1), inUse);
    EXPECT_TRUE(host::Files::exists(seen));
    EXPECT_TRUE(std::filesystem::is_empty(saves));
}

TEST_F(DesktopTest, ABoxThatCannotBeShownIsNamedInTheLogWithSdlsReason) {
    const std::string saves = _folder.path() + "/saves";
    host::Files runningGame(_folder.path(), saves);
    ASSERT_TRUE(runningGame.holdSaveFolder());

    // A server with only the fonts built into it, as where the X core fonts are not installed: the box finds
    // no font to write with, and never comes up. SDL gives the reason of the last way that it tried.
    const VirtualDisplay display({"-fp", "built-ins"});
    ASSERT_TRUE(display.isRunning());
    const auto runOnDisplay = [&] {
        setenv("DISPLAY", display.name().c_str(), 1);
        run({"--data", _folder.path(), "--save-dir", saves, "--renderer", "software"}, "x11");
    };
    EXPECT_EXIT(runOnDisplay(), ExitedWithCode(1),
                "^rida: Rida is already running with this save folder\\.\n"
                "rida: the box that says so cannot be shown: [^\n]+\n$");
    EXPECT_TRUE(std::filesystem::is_empty(saves));
}

TEST_F(DesktopTest, AScaledWindowTakesARealClickAndKeysAtTheGamesCoordinates) {
    // The window opens at twice the frame. At 1000 x 480 the frame is 1.5 times its size, 140 from the left.
    constexpr const char* PLAYER =
        "window=$(xdotool search --sync --onlyvisible --name '^Rida$') && "
        "xdotool getwindowgeometry $window | grep -q 960x640 && "
        "xdotool windowmove $window 0 0 windowsize $window 1000 480 mousemove 290 300 click 1 key Left "
        "BackSpace";
    _journal.onStart = [] { RIDA_CHECK(std::system(PLAYER) == 0); };
    _journal.onKeyReleased = [releases = 0]() mutable {
        if (++releases == 2) std::raise(SIGTERM);
    };

    for (const char* renderer : {"gl", "software"}) {
        SCOPED_TRACE(renderer);
        const VirtualDisplay display;
        ASSERT_TRUE(display.isRunning());

        const auto runOnDisplay = [&] {
            setenv("DISPLAY", display.name().c_str(), 1);
            setenv("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1", 1);  // the click comes together with the focus
            run({"--data", _folder.path(), "--renderer", renderer}, "x11");
        };
        EXPECT_EXIT(runOnDisplay(), ExitedWithCode(0),
                    HasSubstr("start, show, press 100 200, lift 100 200, action 2, release, key " +
                              std::to_string(javax::microedition::lcdui::Canvas::KEY_BACK) +
                              ", release, destroy, finalize"));
    }
}

TEST_F(DesktopTest, ReturnAndTheKeypadsEnterPressTheFireButtonOnceARaceHasEnded) {
    // Sent once the view knows that the race has ended. A digit is a key, whose release ends the run.
    constexpr const char* PLAYER =
        "window=$(xdotool search --sync --onlyvisible --name '^Rida$') && "
        "xdotool windowfocus --sync $window key Return KP_Enter 7";
    _journal.view = defaultpkg::CViews::GAME;
    _journal.raceEnded = true;
    _journal.onFrame = [sent = false]() mutable {
        if (!std::exchange(sent, true)) RIDA_CHECK(std::system(PLAYER) == 0);
    };
    _journal.onKeyReleased = [] { std::raise(SIGTERM); };

    const VirtualDisplay display;
    ASSERT_TRUE(display.isRunning());
    const auto runOnDisplay = [&] {
        setenv("DISPLAY", display.name().c_str(), 1);
        run({"--data", _folder.path(), "--renderer", "software"}, "x11");
    };
    EXPECT_EXIT(runOnDisplay(), ExitedWithCode(0),
                HasSubstr("show, press 440 305, lift 440 305, press 440 305, lift 440 305, key 55, release, "
                          "destroy, finalize"));
}

}  // namespace
}  // namespace rida::testing
