#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "tools/drive/Script.h"

int main(int argc, char** argv) {
    using namespace rida::drive;

    Driver::Options options;
    std::string renderer = "gl";
    std::string scriptPath;

    CLI::App app("Runs Rida without a display, from a script. docs/testing.md lists the commands.",
                 "rida-drive");
    app.add_option("--data", options.bundleFolder, "The game's resource bundle")
        ->check(CLI::ExistingDirectory);
    app.add_option("--save-dir", options.saveFolder, "Where saves are kept; a temporary folder without this");
    app.add_option("--renderer", renderer)->check(CLI::IsMember({"gl", "software"}));
    app.add_option("--seed", options.seed, "The same seed and script give the same game");
    app.add_option("SCRIPT", scriptPath, "A file, or - for standard input")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& request) {
        return app.exit(request);
    } catch (const CLI::ParseError& error) {
        // Through the log, as the game's own mistakes are: the option that it names may hold any bytes.
        host::log("%s (see rida-drive --help)", error.what());
        return error.get_exit_code();
    }
    options.renderer = renderer == "gl" ? host::Renderer::OpenGL : host::Renderer::Software;

    std::ifstream file;
    if (scriptPath != "-") file.open(scriptPath);
    if (!file) host::exitWith("%s: cannot be read", scriptPath.c_str());

    Driver driver(options);
    const std::optional<std::string> error = runScript(driver, file.is_open() ? file : std::cin, std::cout);
    if (error) host::log("%s", error->c_str());
    return error ? EXIT_FAILURE : EXIT_SUCCESS;
}
