// How wide and how high a text is in a game font, and where its lines break. All lengths are pixels.
#pragma once

#include <array>

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

/// Where a text is an `Object`, it is a string or a character array.
class TextMetrics {
public:
    /// The most lines that a text without a scrolling box can have.
    static constexpr int MAX_UNSCROLLED_LINES = 20;

    /// `nextLine` raises this to the widest line that it meets; whoever wants to know resets it first.
    static inline int _maxLineWidth = 0;

    /// The characters in each line of the last `getTextHeight`; -1 after the last line.
    static inline std::array<short, MAX_UNSCROLLED_LINES> _noScrollLineLengths;

    static int charWidth(int font, char16_t character);
    static int charSpacing(int font, char16_t character);
    static int stringWidth(int font, const Reference<Object>& text);
    static int substringWidth(int font, const Reference<Object>& text, int offset, int length);
    static int getFontHeight(int font);
    static int getBaselinePosition(int font);

    static int _stringWidth_BitmapFont(int font, std::u16string_view run);
    static int _getFontHeight_BitmapFont(int font);

    /// How many characters the line that begins at `start` has, the one that breaks it included. At least
    /// one while any text remains.
    static int nextLine(int font, int maxWidth, const Reference<String>& text, int start);

    /// Lays out lines until the text ends or they reach the limit, so the answer may pass the limit.
    /// Quirk: a text of 20 lines or more gives the limit + 1.
    static int getTextHeight(int maxWidth, int heightLimit, const Reference<String>& text, int headingFont,
                             int bodyFont);

protected:
    static void initStatics();
    static void releaseStatics() {}

private:
    static int _substringWidth_CustomFontWithFixedMetrics(int font, int length);
    static int _getBaselinePosition_BitmapFont(int font);
};

}  // namespace defaultpkg
