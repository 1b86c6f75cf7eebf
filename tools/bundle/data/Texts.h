// The stage that compiles the game's texts and settings.
#pragma once

#include "tools/bundle/Entry.h"

namespace bundle {

/// A text, and the box that it is shown in.
struct Text {
    Entry entry;
    Entry box;
};

/// By id.
std::map<int, Text> readTexts(const Entry& source);

/// The English strings, the list of their uses for the developer's check, and "rida.cfg".
Files compileTexts(const std::filesystem::path& content);

}  // namespace bundle
