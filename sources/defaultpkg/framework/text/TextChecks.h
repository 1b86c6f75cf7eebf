// Two developer tools: a display of each font's glyphs, and a check that every string fits where it is shown.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace java::io {
class DataInputStream;
}

namespace defaultpkg {

class TextChecks {
public:
    /// What is wrong with one use of a string. The report shows these numbers.
    enum Code {
        VALID = 0,
        UNDEFINED_GLYPH = 2,
        BROKEN_WORD = 3,
        TOO_WIDE = 4,
        TOO_HIGH = 5,
        TOO_MANY_LINES = 6,
    };

    /// The font on display, or -1; its characters, or null; and how many half screens they are scrolled up.
    static inline int _fontToCheck = -1;
    static inline Reference<String> _fontCheckString;
    static inline int _fontCheckYOffset = 0;

    /// Null unless on display; empty when all is well. "12=0:4,2:5; 40=1:2" says that use 0 of string 12 has
    /// code 4, and so on.
    static inline Reference<String> _stringCheckResult;

    // Neither check runs before the platform is initialised, or during a load.

    /// Shows the next bitmap font whose images are resident; after the last one, none.
    static void _checkBitmapFonts();

    /// Makes and shows the report, or hides it if it is shown.
    static void _checkStrings();

    static Code _validateString(const Reference<String>& text, int headingFont, int font, int layout,
                                bool textBox, bool paged);
    static Code _isValidTextBoxContent(const Reference<String>& text, int width, int headingFont,
                                       int bodyFont, bool paged);
    static bool _refersToUndefinedGlyphs(const Reference<String>& text, int start, int length, int font);

    static void _paintFontCheckResults(const Reference<Graphics>& g, int width, int height);
    static void _paintStringCheckResults(const Reference<Graphics>& g, int width, int height);

protected:
    static void initStatics();
    static void releaseStatics();

private:
    static Reference<String> reportOnStringUses();
    static Reference<String> reportOnString(java::io::DataInputStream& uses, const Reference<String>& text);

    static constexpr const char* _STRING_CHECK_RESOURCE_NAME = "/$check";

    /// Reserved: text boxes are covered by the string check.
    static inline Reference<String> _textBoxCheckString;
};

}  // namespace defaultpkg
