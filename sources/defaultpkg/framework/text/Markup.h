// The markup of the game's texts, and building texts from templates.
#pragma once

#include "defaultpkg/base/Runtime.h"
#include "java/lang/StringBuffer.h"

namespace defaultpkg {

using java::lang::StringBuffer;

/// "|" ends a paragraph. "{h}" at the start of one makes it a heading; "{c}", "{l}" and "{i}" centre it,
/// align it left or indent it. "{t}" is a tab, "{r}" sets the rest of the line flush right, and "{p}" ends a
/// page. "{0}" to "{999}" stand for values. Everywhere in the text code, null is the empty text.
class Markup {
public:
    static constexpr char16_t PARAGRAPH_END = u'|';

    // Places where a line may break.
    static constexpr char16_t SOFT_HYPHEN = 0x00AD;
    static constexpr char16_t ZERO_WIDTH_SPACE = 0x200B;

    static constexpr int TAG_LENGTH = 3;

    /// The distance between tab stops, and the indent; pixels.
    static constexpr int TAB_WIDTH = 48;

    /// The alignment tag in force: 'c', 'l', 'i', or 0 for none.
    static inline char16_t _currentAlignment = 0;

    /// Scratch space for building texts.
    static inline Reference<StringBuffer> sb;

    static bool isBreakMark(char16_t unit) { return unit == SOFT_HYPHEN || unit == ZERO_WIDTH_SPACE; }
    static bool isDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
    static bool isBlank(char16_t unit) { return unit == u' ' || unit == u'\t'; }
    static int nextTabStop(int x) { return (x / TAB_WIDTH + 1) * TAB_WIDTH; }

    /// The units of a string or of a character array, cut to the given range.
    static std::u16string_view runOf(const Reference<Object>& text, int offset, int length);

    /// The index of the first such tag that lies wholly between `from` and `to`, or -1.
    static int _findTag(const Reference<String>& text, char16_t tag, int from, int to);

    static bool _isSoftHyphenedString(const Reference<String>& text);

    /// Looks back from `position` to the start of its paragraph.
    static void _updateCurrentAlignment(const Reference<String>& text, int position);

    /// The font of the line that starts at `position`. `previousFont` is that of the line above, or -1.
    static int _getFontForLine(int previousFont, const Reference<String>& text, int position, int headingFont,
                               int bodyFont);

    /// Replaces every "{tag}". Tags inside the value are left for later calls.
    static void expandTag(const Reference<StringBuffer>& buffer, int tag, const Reference<String>& value);

    /// The template with "{0}", "{1}" and so on replaced by the values. Uses `sb`.
    static Reference<String> expandTags(const Reference<String>& pattern,
                                        std::initializer_list<Reference<String>> values);

    /// "1:05", or "1:05:30" with hundredths.
    static Reference<String> formatTime(int milliseconds, bool withHundredths);

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
