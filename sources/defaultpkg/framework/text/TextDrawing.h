// Drawing text in the game's fonts: a run of characters, a line with markup, or a block of lines.
#pragma once

#include <span>

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

/// Anchors are those of `Graphics`. Where a text is an `Object`, it is a string or a character array.
class TextDrawing {
public:
    // A run is drawn as it stands, markup and all. These answer the width drawn.
    static int drawString(int font, const Reference<String>& text, int x, int y, int anchor);
    static int drawString(int font, const Reference<Graphics>& g, const Reference<String>& text, int x, int y,
                          int anchor);
    static int drawSubstring(int font, const Reference<Graphics>& g, const Reference<Object>& text,
                             int offset, int length, int x, int y, int anchor);

    /// Draws a run in the innermost element, at the edge or centre of it that the anchor names.
    static void drawItemName(int font, const Reference<String>& text, int anchor);

    /// Draws one line, aligned by `Markup::_currentAlignment` in a box that starts at x. A `visibleLength` of
    /// -1 shows all of it.
    static void _drawSingleLine(const Reference<Graphics>& g, int font, const Reference<String>& text,
                                int start, int length, int visibleLength, int x, int y, int anchor,
                                bool hyphenate, int boxWidth);

    /// Draws lines that are already broken, across the innermost element. `start` is where `firstLine`
    /// begins.
    static void _drawMultiLineString(const Reference<Graphics>& g, int x, int y,
                                     const Reference<String>& text, int start,
                                     std::span<const short> lineLengths, int visibleLength, int firstLine,
                                     int lineCount, int headingFont, int bodyFont, int anchor,
                                     bool hyphenate);

    /// Breaks a text to fit a box, and draws it there.
    /// Quirk: all its lines take the alignment that the layout ended with, so keep alignment tags out.
    static void drawMultiLineStringNoScroll(const Reference<Graphics>& g, int x, int y, int width, int height,
                                            const Reference<String>& text, int headingFont, int bodyFont,
                                            int anchor, bool hyphenate = true);

    /// Wraps a text to the innermost element, and centres it there.
    static void drawCenteredText(const Reference<String>& text, int headingFont, int bodyFont);

protected:
    static void initStatics() {}
    static void releaseStatics() {}

private:
    static int _drawSubstring_BitmapFont(int font, const Reference<Graphics>& g, std::u16string_view run,
                                         int x, int y, int anchor);
    static int _drawSubstring_SystemFont(int font, const Reference<Graphics>& g, std::u16string_view run,
                                         int x, int y, int anchor);

    /// Reserved: runs are drawn straight from their text.
    static inline ArrayReference<char16_t> _drawCharsBuffer;
};

}  // namespace defaultpkg
