#include "shell/Desktop.h"

#include <CLI/CLI.hpp>

namespace shell {
namespace {

constexpr int EXIT_USAGE = 2;

struct Options {
    std::string bundleFolder = host::Files::defaultBundleFolder();
    std::string saveFolder = host::Files::defaultSaveFolder();
    std::string renderer = "gl";
};

/// Answers the exit status when the command line itself ends the run.
std::optional<int> parseCommandLine(int argc, char** argv, Options& options) {
    CLI::App app("Rida: a racing game on the sea floor.", "rida");
    app.set_version_flag("--version", "rida " RIDA_VERSION);
    app.add_option("--data", options.bundleFolder, "The game's resource bundle")->type_name("DIR");
    app.add_option("--save-dir", options.saveFolder, "Where options and career are kept")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_option("--renderer", options.renderer, "OpenGL ES (the default) or the software rasterizer")
        ->check(CLI::IsMember({"gl", "software"}))
        ->option_text("gl|software");

    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& request) {
        return app.exit(request);
    } catch (const CLI::ParseError& error) {
        host::log("%s (see rida --help)", error.what());
        return EXIT_USAGE;
    }
}

std::optional<host::Host::Services> openServices(const Options& options) {
    if (!host::Files::exists(options.bundleFolder + "/.")) {
        host::log("%s: the game's bundle is not there; name its folder with --data",
                  options.bundleFolder.c_str());
        return std::nullopt;
    }

    host::Host::Services services;
    services.files = std::make_unique<host::Files>(options.bundleFolder, options.saveFolder);
    if (!services.files->holdSaveFolder()) {
        host::log("%s", SAVE_FOLDER_IN_USE);
        host::showMessageBox("Rida", SAVE_FOLDER_IN_USE);
        return std::nullopt;
    }
    if (!host::Files::isWritableFolder(services.files->documentsFolder())) {
        host::log("%s: cannot write there, so progress will not be saved", options.saveFolder.c_str());
    }

    services.screen = host::openWindow(
        "Rida", options.renderer == "gl" ? host::Renderer::OpenGL : host::Renderer::Software);
    if (!services.screen) return std::nullopt;

    services.clock = std::make_unique<host::SystemClock>();
    services.audio = host::openAudioOutput(*services.clock);
    services.linkOpener = std::make_unique<host::LinkOpener>();
    return services;
}

}  // namespace

int runOnDesktop(int argc, char** argv, const GameEnvironment& game) {
    Options options;
    if (const std::optional<int> status = parseCommandLine(argc, argv, options)) return *status;

    std::optional<host::Host::Services> services = openServices(options);
    if (!services) return EXIT_FAILURE;

    host::Host desktop(std::move(*services));
    Application application(game);
    application.applicationDidFinishLaunching();
    desktop.run(application);
    application.applicationWillTerminate();
    return EXIT_SUCCESS;
}

}  // namespace shell
