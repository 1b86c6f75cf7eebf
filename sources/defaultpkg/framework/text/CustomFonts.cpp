#include "defaultpkg/framework/text/CustomFonts.h"

#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/model/Timing.h"
#include "javax/microedition/lcdui/Graphics.h"

namespace defaultpkg {

namespace {

// The wave, in angle units of 512 a turn.
constexpr int MILLISECONDS_PER_UNIT = 3;
constexpr int UNITS_ACROSS_SCREEN = 600;

}  // namespace

int CustomFonts::drawString_CustomFont(int font, const Reference<Graphics>& g, const Reference<Object>& text,
                                       int offset, int length, int x, int y, int anchor) {
    return font == CFonts::WAVY ? drawString_oscillatingFont(g, text, offset, length, x, y, anchor) : 0;
}

int CustomFonts::drawString_oscillatingFont(const Reference<Graphics>& g, const Reference<Object>& text,
                                            int offset, int length, int x, int y, int anchor) {
    constexpr int font = CFonts::MEDIUMSHADOW;
    const int phase = Timing::getGlobalTime() / MILLISECONDS_PER_UNIT;
    const int amplitude = TextMetrics::getFontHeight(font) / 3;
    const int width = TextMetrics::substringWidth(font, text, offset, length);

    if (anchor & Graphics::HCENTER) x -= width / 2;
    if (anchor & Graphics::RIGHT) x -= width;
    const int glyphAnchor =
        (anchor & (Graphics::TOP | Graphics::VCENTER | Graphics::BOTTOM)) | Graphics::LEFT;

    // Quirk: glyphs drawn one by one do not overlap, so the run comes out wider than it measures.
    for (int index = offset; index < offset + length; ++index) {
        const int rise = FixedPoint::sin(phase + x * UNITS_ACROSS_SCREEN / SCREEN_WIDTH, amplitude);
        x += TextDrawing::drawSubstring(font, g, text, index, 1, x, y + rise, glyphAnchor);
    }
    return width;
}

}  // namespace defaultpkg
