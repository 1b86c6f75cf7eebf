// Two real programs on one save folder: the second ends at once and leaves the first one's files alone.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/TestHost.h"

namespace rida::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* IN_USE = "rida: Rida is already running with this save folder.\n";
constexpr const char* BOOT = "boot\nstate\n";

/// Wins the race on the track, and leaves its result, which saves the career.
std::string winning(int track) {
    return "race " + std::to_string(track) +
           "\nautopilot on\nfinish\nautopilot off\n"
           "tap 240 100\ntap 240 100\ntap 240 100\ntap 240 100\ntap 240 100\n"
           "until 36 300\ntick 15\ntap 41 297\ntick 100\n";
}

/// rida-drive on a save folder. It reads its script from a pipe, so it waits for each next line.
class Game {
public:
    explicit Game(const std::string& saves) {
        int input[2] = {};
        int printed[2] = {};
        int logged[2] = {};
        RIDA_CHECK(pipe2(input, O_CLOEXEC) == 0 && pipe2(printed, O_CLOEXEC) == 0 &&
                   pipe2(logged, O_CLOEXEC) == 0);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, printed[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, logged[1], STDERR_FILENO);

        std::vector<std::string> arguments = {RIDA_DRIVE, "--data",     RIDA_BUNDLE_DIR, "--renderer",
                                              "software", "--save-dir", saves,           "-"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        RIDA_CHECK(posix_spawn(&_process, RIDA_DRIVE, &actions, nullptr, argv.data(), environ) == 0);
        posix_spawn_file_actions_destroy(&actions);

        close(input[0]);
        close(printed[1]);
        close(logged[1]);
        _input = input[1];
        _output = printed[0];
        _errors = logged[0];
    }

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    ~Game() {
        if (_process > 0) kill();
        for (const int end : {_input, _output, _errors})
            if (end >= 0) close(end);
    }

    void send(std::string_view lines) {
        // A game that has ended closes the pipe, and the write fails rather than stopping the test.
        const auto ignored = std::signal(SIGPIPE, SIG_IGN);
        while (!lines.empty()) {
            const ssize_t written = write(_input, lines.data(), lines.size());
            if (written <= 0) break;
            lines.remove_prefix(written);
        }
        std::signal(SIGPIPE, ignored);
    }

    /// The next line that it prints; empty once it has ended.
    std::string line() {
        std::string text;
        for (char c = 0; read(_output, &c, 1) == 1;) {
            text += c;
            if (c == '\n') break;
        }
        return text;
    }

    /// Lets it run to the end of its script, and answers its exit status.
    int end() {
        close(std::exchange(_input, -1));
        output += readAll(_output);
        errors = readAll(_errors);
        int status = 0;
        waitpid(std::exchange(_process, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void kill() {
        ::kill(_process, SIGKILL);
        waitpid(std::exchange(_process, 0), nullptr, 0);
    }

    std::string output;  ///< What it printed after the lines read with `line`.
    std::string errors;

private:
    static std::string readAll(int end) {
        std::string text;
        char buffer[4096];
        for (ssize_t count = 0; (count = read(end, buffer, sizeof buffer)) > 0;) text.append(buffer, count);
        return text;
    }

    pid_t _process = 0;
    int _input = -1;
    int _output = -1;
    int _errors = -1;
};

/// Every entry in the folder, and the folder itself, with its kind, size and time of change.
std::map<std::string, std::string> listing(const std::string& folder) {
    std::map<std::string, std::string> entries;
    const auto add = [&](const fs::path& path) {
        struct stat status = {};
        RIDA_CHECK(lstat(path.c_str(), &status) == 0);
        entries[path.lexically_relative(folder)] =
            std::to_string(status.st_mode) + " " + std::to_string(status.st_size) + " " +
            std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
    };
    add(folder);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) add(entry.path());
    return entries;
}

TEST(SaveFolderTest, ASecondGameEndsAtOnceChangingNothingAndAKilledFirstOneLetsGo) {
    const host::TemporaryFolder saves;
    Game first(saves.path());
    first.send(BOOT);
    ASSERT_THAT(first.line(), HasSubstr(R"({"view":)"));

    // A download of the first game's that is under way, and what a crash of an earlier game left.
    const std::string documents = saves.path() + "/Documents";
    std::ofstream(documents + "/QKads.tmp") << "half of a package";
    std::ofstream(documents + "/ridagd.rs.2147483647.new") << "half of a save";
    const auto before = listing(saves.path());

    Game second(saves.path());
    second.send(BOOT);
    EXPECT_EQ(second.end(), EXIT_FAILURE);
    EXPECT_EQ(second.errors, IN_USE);
    EXPECT_THAT(second.output, IsEmpty());
    EXPECT_EQ(listing(saves.path()), before);

    first.kill();
    Game third(saves.path());
    third.send(BOOT);
    EXPECT_EQ(third.end(), EXIT_SUCCESS) << third.errors;
    EXPECT_THAT(third.output, HasSubstr(R"({"view":)"));
}

// Each game wrote its whole career as it had read it at its start, so the race of the one that ended first
// was lost.
TEST(SaveFolderTest, ASecondGameOnTheCareerCannotStartSoTheFirstOnesRaceIsKept) {
    const host::TemporaryFolder saves;
    Game first(saves.path());
    first.send(BOOT);
    ASSERT_THAT(first.line(), HasSubstr(R"("medals":[0,0,)"));

    // The second would read the career before the first has won its race, and win one of its own after.
    Game second(saves.path());
    second.send(BOOT);
    const std::string booted = second.line();
    first.send(winning(0));
    ASSERT_EQ(first.end(), EXIT_SUCCESS) << first.errors;
    second.send(winning(1));
    EXPECT_EQ(second.end(), EXIT_FAILURE);
    EXPECT_EQ(second.errors, IN_USE);
    EXPECT_THAT(booted + second.output, IsEmpty());

    Game next(saves.path());
    next.send(BOOT);
    EXPECT_EQ(next.end(), EXIT_SUCCESS);
    EXPECT_THAT(next.output, HasSubstr(R"("medals":[3,0,0,)"));
}

/// An ordinary user, for whom the permissions of files count, as they do not for root.
constexpr uid_t PLAYER = 65534;

mode_t permissionsOf(const std::string& path) {
    struct stat status = {};
    RIDA_CHECK(stat(path.c_str(), &status) == 0);
    return status.st_mode & 07777;
}

/// What went wrong with the hold of the two folders, as the bits of an exit status.
enum HoldFault { PLAYERS_FOLDER_UNHELD = 1, SHARED_FOLDER_REFUSED = 2 };

/// In a child of the test that has become the player, in the player's folder, so that the hold meets the
/// rights of an ordinary user; the child needs nothing from the paths above that folder, which the player
/// may not be able to reach. Its standard error holds the log.
[[noreturn]] void holdAsThePlayer(const std::string& home) {
    RIDA_CHECK(chdir(home.c_str()) == 0 && setgroups(0, nullptr) == 0 &&
               setresgid(PLAYER, PLAYER, PLAYER) == 0 && setresuid(PLAYER, PLAYER, PLAYER) == 0);
    int faults = 0;
    host::Files first(RIDA_BUNDLE_DIR, "saves");
    host::Files second(RIDA_BUNDLE_DIR, "saves");
    if (!first.holdSaveFolder() || second.holdSaveFolder()) faults |= PLAYERS_FOLDER_UNHELD;
    host::Files shared(RIDA_BUNDLE_DIR, "shared");
    if (!shared.holdSaveFolder()) faults |= SHARED_FOLDER_REFUSED;
    std::fflush(nullptr);
    std::_Exit(faults);
}

// A save folder that the player may enter and write but not list. One of the player's own gets its owner's
// read bit back and is held, so a second game cannot start there; another user's goes unheld, unchanged,
// and the game says so and plays on.
TEST(SaveFolderTest, AFolderThatThePlayerMayNotListIsHeldAllTheSameOrSaidToBeUnheld) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can play as another user";
    const host::TemporaryFolder scratch;
    const std::string home = scratch.path() + "/home";
    const auto makeFolder = [](const std::string& path, mode_t permissions, uid_t owner) {
        RIDA_CHECK(mkdir(path.c_str(), permissions) == 0 && chmod(path.c_str(), permissions) == 0 &&
                   chown(path.c_str(), owner, owner) == 0);
    };
    makeFolder(home, 0700, PLAYER);
    makeFolder(home + "/saves", 0300, PLAYER);
    makeFolder(home + "/shared", 0333, 0);

    EXPECT_EXIT(holdAsThePlayer(home), ::testing::ExitedWithCode(0),
                "^rida: shared: cannot be held for this game alone, so another game could use it too\n$");
    EXPECT_EQ(permissionsOf(home + "/saves"), 0700);
    EXPECT_EQ(permissionsOf(home + "/shared"), 0333);
}

// A browser that the game starts for a link may outlive it; it must not take the hold with it.
TEST(SaveFolderTest, AProgramThatAHolderStartedKeepsNoLaterGameOut) {
    const host::TemporaryFolder saves;
    pid_t program = 0;
    {
        host::Files holder(RIDA_BUNDLE_DIR, saves.path());
        ASSERT_TRUE(holder.holdSaveFolder());
        const char* const argv[] = {"sleep", "60", nullptr};
        ASSERT_EQ(posix_spawnp(&program, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ),
                  0);
    }
    host::Files next(RIDA_BUNDLE_DIR, saves.path());
    const bool held = next.holdSaveFolder();
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    EXPECT_TRUE(held);

    // And the hold is still one game's alone.
    host::Files another(RIDA_BUNDLE_DIR, saves.path());
    EXPECT_FALSE(another.holdSaveFolder());
}

}  // namespace
}  // namespace rida::testing
