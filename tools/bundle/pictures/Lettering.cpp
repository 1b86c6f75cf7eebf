#include "tools/bundle/pictures/Lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

namespace bundle::pictures {
namespace {

constexpr int COLUMNS = 16;
constexpr double UNITS_PER_PIXEL = 64;

struct Glyph {
    std::string path;  ///< SVG path data, from the pen on the baseline
    int advance;
};

/// Adds a command to the path data in `stream`. FreeType's y axis points up.
template <char COMMAND, typename... Points>
int addCommand(const Points*... points, void* stream) {
    auto& path = *static_cast<std::ostream*>(stream) << COMMAND;
    ((path << double(points->x) / UNITS_PER_PIXEL << ' ' << double(-points->y) / UNITS_PER_PIXEL << ' '),
     ...);
    return 0;
}

class Face {
public:
    Face(const Path& file, double size) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) throw std::bad_alloc();
        _library.reset(library);

        if (FT_New_Face(library, file.c_str(), 0, &_face) != 0 ||
            FT_Set_Char_Size(_face, 0, std::lround(size * UNITS_PER_PIXEL), 0, 0) != 0) {
            throw std::invalid_argument("cannot read the font " + file.string());
        }
    }

    /// Its stems are fitted to whole pixels, which keeps small letters crisp.
    Glyph glyph(char16_t character) const {
        static constexpr FT_Outline_Funcs WRITERS{addCommand<'M', FT_Vector>,
                                                  addCommand<'L', FT_Vector>,
                                                  addCommand<'Q', FT_Vector, FT_Vector>,
                                                  addCommand<'C', FT_Vector, FT_Vector, FT_Vector>,
                                                  0,
                                                  0};

        std::ostringstream path;
        const FT_UInt index = FT_Get_Char_Index(_face, character);
        if (index == 0 || FT_Load_Glyph(_face, index, FT_LOAD_NO_BITMAP | FT_LOAD_FORCE_AUTOHINT) != 0 ||
            FT_Outline_Decompose(&_face->glyph->outline, &WRITERS, static_cast<std::ostream*>(&path)) != 0) {
            throw std::invalid_argument("the font has no glyph for character " +
                                        std::to_string(int(character)));
        }
        return {path.str(), int(std::lround(double(_face->glyph->advance.x) / UNITS_PER_PIXEL))};
    }

private:
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> _library{nullptr, FT_Done_FreeType};
    FT_Face _face = nullptr;  ///< belongs to the library
};

std::ostream& operator<<(std::ostream& svg, const Colour& colour) {
    return svg << "rgb(" << +colour[0] << ',' << +colour[1] << ',' << +colour[2] << ')';
}

void writeShading(std::ostream& svg, const LetteringStyle& style) {
    svg << "<linearGradient id='shading' gradientUnits='userSpaceOnUse' x2='0' y1='" << -style.size / 2
        << "' y2='0'>"
        << "<stop stop-color='" << style.top << "'/><stop offset='1' stop-color='" << style.bottom << "'/>"
        << "</linearGradient>";
}

void writeGlyph(std::ostream& svg, const Glyph& glyph, const LetteringStyle& style) {
    const auto writeInk = [&](double drop) {
        svg << "<path d='" << glyph.path << "' transform='translate(0 " << drop << ")' fill='" << style.ink
            << "' stroke='" << style.ink << "' stroke-width='" << 2 * style.outline << "'/>";
    };

    if (style.shadow > 0) writeInk(style.shadow);
    if (style.outline > 0) writeInk(0);
    svg << "<path d='" << glyph.path << "' fill='url(#shading)'/>";
}

}  // namespace

Lettering drawLettering(const LetteringStyle& style, const std::u16string& characters) {
    const Face face(style.face, style.size);
    const int margin = int(std::ceil(style.outline)) + 1;

    std::vector<Glyph> glyphs;
    std::map<char16_t, int> advances;
    for (const char16_t character : characters) {
        glyphs.push_back(face.glyph(character));
        advances[character] = glyphs.back().advance + style.tracking;
    }

    const int cellWidth = std::ranges::max(glyphs, {}, &Glyph::advance).advance + 2 * margin;
    const int width = COLUMNS * cellWidth;
    const int height = (int(glyphs.size()) + COLUMNS - 1) / COLUMNS * style.height;

    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " << width << ' ' << height
        << "' stroke-linejoin='round' stroke-linecap='round'>";
    writeShading(svg, style);
    for (int cell = 0; const Glyph& glyph : glyphs) {
        // A nested document cuts off what would reach into the next cell.
        svg << "<svg x='" << cell % COLUMNS * cellWidth << "' y='" << cell / COLUMNS * style.height
            << "' width='" << cellWidth << "' height='" << style.height << "'><g transform='translate("
            << margin << ' ' << style.baseline << ")'>";
        writeGlyph(svg, glyph, style);
        svg << "</g></svg>";
        ++cell;
    }
    svg << "</svg>";
    return {Picture::fromSvg(svg.str(), width, height), cellWidth, margin, advances};
}

}  // namespace bundle::pictures
