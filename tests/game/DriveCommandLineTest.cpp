// rida-drive's own command line: a mistake in it is one line of the log, escaped as the game's lines are.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/TestHost.h"

namespace rida::testing {
namespace {

/// Its standard error, and whether it ended with a failure of its own.
struct Ending {
    std::string errors;
    bool failed = false;
};

Ending driveWith(std::vector<std::string> arguments) {
    int logged[2] = {};
    RIDA_CHECK(pipe2(logged, O_CLOEXEC) == 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, logged[1], STDERR_FILENO);

    arguments.insert(arguments.begin(), RIDA_DRIVE);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t process = 0;
    RIDA_CHECK(posix_spawn(&process, RIDA_DRIVE, &actions, nullptr, argv.data(), environ) == 0);
    posix_spawn_file_actions_destroy(&actions);
    close(logged[1]);

    Ending ending;
    char buffer[4096];
    for (ssize_t count = 0; (count = read(logged[0], buffer, sizeof buffer)) > 0;)
        ending.errors.append(buffer, count);
    close(logged[0]);
    int status = 0;
    waitpid(process, &status, 0);
    ending.failed = WIFEXITED(status) && WEXITSTATUS(status) != EXIT_SUCCESS;
    return ending;
}

TEST(DriveCommandLineTest, AMistakeIsOneLineOfTheLogWithTheBytesOfTheCommandLineEscaped) {
    struct Case {
        std::vector<std::string> arguments;
        std::string errors;
    };
    const Case cases[] = {
        {{"--data", "\x1B[7mX\\x9b\xE2\x80\xAE", "-"},
         R"(rida: --data: Directory does not exist: \x1b[7mX\x5cx9b\xe2\x80\xae (see rida-drive --help))"},
        {{"--renderer", "\x1B]0;x\x07", "-"},
         R"(rida: --renderer: \x1b]0;x\x07 not in {gl,software})"
         " (see rida-drive --help)"},
        {{"--seed", "1\n2", "-"}, R"(rida: Could not convert: --seed = 1\x0a2 (see rida-drive --help))"},
    };
    for (const Case& test : cases) {
        const Ending ending = driveWith(test.arguments);
        EXPECT_EQ(ending.errors, test.errors + "\n");
        EXPECT_TRUE(ending.failed);
    }
}

}  // namespace
}  // namespace rida::testing
