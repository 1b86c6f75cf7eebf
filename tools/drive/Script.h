// The driver's language: one command to a line.
#pragma once

#include <iosfwd>

#include "tools/drive/Driver.h"

namespace rida::drive {

/// Runs the script to its end, printing to `out`. Answers what went wrong, and on which line, if anything
/// did.
std::optional<std::string> runScript(Driver& driver, std::istream& script, std::ostream& out);

/// The game's state as one line of JSON.
std::string describeState();

}  // namespace rida::drive
