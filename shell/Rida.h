// The game, as the shell takes it.
#pragma once

#include "defaultpkg/MIDletEnvironment.h"
#include "shell/Application.h"

namespace shell {

inline GameEnvironment ridaEnvironment() {
    using defaultpkg::MIDletEnvironment;
    return {MIDletEnvironment::initializeMIDletEnvironment, MIDletEnvironment::finalizeMIDletEnvironment,
            MIDletEnvironment::currentView, MIDletEnvironment::hasRaceEnded, MIDletEnvironment::isSuspended};
}

}  // namespace shell
