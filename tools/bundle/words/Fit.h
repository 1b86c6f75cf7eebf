// Checks that a text can be drawn where it is shown.
#pragma once

#include "tools/bundle/pictures/Fonts.h"
#include "tools/bundle/words/Texts.h"

namespace bundle {

/// Refuses a character without a glyph, an unknown tag, and a text that is too wide or too high for its box.
/// The values that the game puts in for "{0}" are not counted.
void checkFit(const Text& text, const std::map<int, pictures::FontMetrics>& fonts);

}  // namespace bundle
