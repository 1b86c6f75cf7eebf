// The stage that makes everything 2D: sprites, fonts and splash pictures.
#pragma once

#include "tools/bundle/Files.h"

namespace bundle::pictures {

/// "outfits", "images", "fnt" and the three "splash-*.png", from content/sprites and content/fonts.
Files compilePictures(const Path& content);

}  // namespace bundle::pictures
