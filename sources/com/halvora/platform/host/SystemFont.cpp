#include "com/halvora/platform/host/SystemFont.h"

#include <SDL_ttf.h>

#include <cstring>
#include <string>

#include "com/halvora/platform/host/Log.h"
#include "com/halvora/platform/host/Sdl.h"

namespace com::halvora::platform::host {
namespace {

std::string fontPath(const SystemFont::Style& style) {
    return std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans") + (style.monospace ? "Mono" : "") +
           (style.bold ? "-Bold" : "") + ".ttf";
}

}  // namespace

struct SystemFont::Face {
    Face() { TTF_Init(); }
    ~Face() {
        font.reset();
        TTF_Quit();
    }

    Owned<TTF_Font, TTF_CloseFont> font;
};

SystemFont::SystemFont(const Style& style) : _face(std::make_unique<Face>()) {
    const std::string path = fontPath(style);
    _face->font.reset(TTF_OpenFont(path.c_str(), style.pixelSize));
    if (!_face->font) {
        logOnce("%s: cannot open the font", path.c_str());
        _face.reset();
        return;
    }
    TTF_SetFontStyle(_face->font.get(),
                     (style.italic ? TTF_STYLE_ITALIC : 0) | (style.underlined ? TTF_STYLE_UNDERLINE : 0));
}

SystemFont::~SystemFont() = default;

int SystemFont::height() const {
    return _face ? TTF_FontHeight(_face->font.get()) : 0;
}

int SystemFont::advance(char16_t character) const {
    int advance = 0;
    if (_face) TTF_GlyphMetrics(_face->font.get(), character, nullptr, nullptr, nullptr, nullptr, &advance);
    return advance;
}

Bitmap SystemFont::render(char16_t character) const {
    if (!_face) return {};
    const Owned<SDL_Surface, SDL_FreeSurface> argb(
        TTF_RenderGlyph_Blended(_face->font.get(), character, SDL_Color{255, 255, 255, 255}));
    if (!argb || argb->w == 0) return {};

    Bitmap glyph(argb->w, argb->h);
    const char* row = static_cast<const char*>(argb->pixels);
    for (int y = 0; y < glyph.height; ++y, row += argb->pitch) {
        std::memcpy(&glyph.at(0, y), row, glyph.width * sizeof(std::uint32_t));
    }
    return glyph;
}

}  // namespace com::halvora::platform::host
