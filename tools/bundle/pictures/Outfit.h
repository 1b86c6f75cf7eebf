// A finished sprite, and the two files that hold them all.
#pragma once

#include "tools/bundle/Picture.h"
#include "tools/bundle/pictures/Colour.h"

namespace bundle::pictures {

struct Outfit {
    /// A PNG and the palettes that the game swaps into it, each of which makes an image. With none it is one
    /// image.
    struct Source {
        Bytes png;
        std::vector<Bytes> palettes;
    };

    int anchor = 0;  ///< the anchor bits of Graphics
    int offsetX = 0;
    int offsetY = 0;
    int width = 0;
    int height = 0;
    int duration = 0;  ///< of each image, at most 127; 0 for a sheet of tiles of width x height
    std::vector<Source> sources;
};

/// By id.
using Outfits = std::map<int, Outfit>;

/// In full colour. Throws std::invalid_argument if the game could not read so large a file.
Outfit::Source plainSource(const Picture& picture);

/// An indexed PNG with a palette for each tint, by which its colours are multiplied. Throws
/// std::invalid_argument if the picture has more than 256 colours.
Outfit::Source tintedSource(const Picture& picture, const std::vector<Colour>& tints);

/// "outfits" and "images".
Files writeOutfits(const Outfits& outfits, int slotCount);

}  // namespace bundle::pictures
