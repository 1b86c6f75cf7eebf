// Runs a game in a window on the desktop, from command line to exit status.
#pragma once

#include "shell/Application.h"

namespace shell {

int runOnDesktop(int argc, char** argv, const GameEnvironment& game);

}  // namespace shell
