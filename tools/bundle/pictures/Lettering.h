// Draws the sheet of a bitmap font from an outline font.
#pragma once

#include "tools/bundle/Picture.h"
#include "tools/bundle/pictures/Colour.h"

namespace bundle::pictures {

/// Lengths are pixels.
struct LetteringStyle {
    Path face;  ///< a TrueType or OpenType file
    double size = 0;
    int height = 0;    ///< of a cell
    int baseline = 0;  ///< below a cell's top
    int tracking = 0;  ///< added to every advance
    double outline = 0;
    double shadow = 0;  ///< how far the outline is repeated below
    Colour top{};       ///< the letters shade from this colour
    Colour bottom{};    ///< to this
    Colour ink{};       ///< of the outline and the shadow
};

struct Lettering {
    Picture sheet;  ///< a cell for each character, row by row
    int cellWidth;
    int margin;  ///< from a cell's left edge to the pen
    std::map<char16_t, int> advances;
};

/// Throws std::invalid_argument if the face cannot be read or lacks a character.
Lettering drawLettering(const LetteringStyle& style, const std::u16string& characters);

}  // namespace bundle::pictures
