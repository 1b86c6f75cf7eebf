// Reads the text that describes a model. docs/content.md explains the language.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/bundle/models/Palette.h"
#include "tools/bundle/models/Solid.h"

namespace bundle::models {

using Solids = std::vector<Solid>;

/// Named groups of solids, which `use` places.
using Groups = std::map<std::string, Solids>;

struct Model {
    /// Those of the script and those that it was given. The game draws "body" and a rida's "driver".
    Groups groups;
    double outline = 0;
};

struct ScriptError : std::runtime_error {
    ScriptError(int lineNumber, const std::string& complaint)
        : std::runtime_error(complaint), line(lineNumber) {}

    int line;
};

/// Whether a solid still has the stand-in colour "paint".
bool needsPaint(const Solids& solids);

/// Throws ScriptError.
Model readScript(const std::string& text, const Palette& palette, const Groups& shared = {});

}  // namespace bundle::models
