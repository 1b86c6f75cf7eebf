// The stage that compiles the game's texts and settings.
#pragma once

#include "tools/bundle/Field.h"

namespace bundle {

/// A text, and the box that it is shown in.
struct Text {
    Field entry;
    Field box;
};

/// By id.
std::map<int, Text> readTexts(const Field& source);

/// The English strings, the list of their uses for the developer's check, and "rida.cfg".
Files compileTexts(const Path& content);

}  // namespace bundle
