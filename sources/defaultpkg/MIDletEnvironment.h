// What the shell knows of the game.
#pragma once

#include "defaultpkg/base/Runtime.h"
#include "javax/microedition/midlet/MIDlet.h"

namespace defaultpkg {

struct MIDletEnvironment {
    using MIDlet = javax::microedition::midlet::MIDlet;

    /// Sets up every class of the game, and then makes the game object.
    static Reference<MIDlet> initializeMIDletEnvironment();
    static void finalizeMIDletEnvironment(const Reference<MIDlet>& midlet);

    static int currentView();

    /// From the end of a race, when it asks for a touch or Space to go on, until the next race starts.
    static bool hasRaceEnded();

    /// Whether the game stands still, waiting behind its curtain.
    static bool isSuspended();
};

}  // namespace defaultpkg
