// Runs the initialisers and the finalisers of all the game's classes.
#pragma once

namespace defaultpkg {

struct StaticData {
    static void __clinit();

    /// Quirk: in the order of the initialisers, not the reverse.
    static void __clfinalize();
};

/// `AppZVRRida::__clinit`, for the classes that build on it without including the whole game.
void initializeGameClass();

}  // namespace defaultpkg
