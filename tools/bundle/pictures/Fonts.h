// Compiles the game's twelve fonts from content/fonts/fonts.toml.
#pragma once

#include "tools/bundle/pictures/Outfit.h"

namespace bundle::pictures {

/// What the game will measure, in pixels. A line is as wide as the sum of its advances.
struct FontMetrics {
    int height = 0;
    std::map<char16_t, int> advances;  ///< of the space and of every character that has a glyph
};

struct Fonts {
    Bytes file;                          ///< "fnt"
    Outfits sheets;                      ///< of the bitmap fonts
    std::map<int, FontMetrics> metrics;  ///< by font id; of the bitmap fonts and their aliases
};

Fonts compileFonts(const Path& content);

}  // namespace bundle::pictures
