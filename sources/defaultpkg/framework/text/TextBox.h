// A text that is longer than its rectangle: scrolled by lines, pages or pixels, or typed out.
#pragma once

#include <array>

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"
#include "defaultpkg/framework/drawing/PackedRect.h"

namespace defaultpkg {

/// Quirk: the text and the position in it are shared by all boxes, so only the current view's box may be
/// used.
class TextBox : public Identified<TextBox, 0x70000033>, public ClassState<TextBox> {
public:
    enum class Mode {
        Line,    ///< keys scroll it by lines, or by pages if it honours page breaks
        Pixel,   ///< keys and fingers scroll it smoothly
        Typing,  ///< each page appears character by character
    };

    static constexpr char16_t LINE_BREAK_CHAR = u'|';
    static constexpr std::u16string_view TAG_INDENT_STR = u"{i}";

    /// Text beyond this many lines cannot be reached.
    static constexpr int MAX_LINES = 128;

    explicit TextBox(Mode mode, bool pageBreaks = false) : _mode(mode), _pageBreaks(pageBreaks) {}

    void _init(PackedRect rectangle, int bodyFont, int headingFont, int moreCommand);
    PackedRect rectangle() const { return _rectangle; }

    /// Shows the text from its top.
    void _setText(const Reference<String>& text);
    const Reference<String>& _getText() const { return _text; }
    void _empty();

    /// Follows the direction keys, or types on. Dragging is followed by `paint`.
    void _tick();
    void paint(const Reference<Graphics>& g, int dx, int dy);

    /// One step up or down, as a key would make it.
    void _scroll(int direction);

    /// Completes a page that is still being typed, in place of turning it.
    void nextPage();
    void previousPage();

    bool canScrollUp() const { return _firstVisibleLine > 0 || _firstVisibleLineOffset < REST_OFFSET; }
    bool canScrollDown() const { return _canScrollDown; }

    /// False while the page is being typed.
    bool isPageFull() const;

    /// The command that turns the page while there is more to see; otherwise no command.
    int _getMoreCommand() const;

    int firstVisibleLine() const { return _firstVisibleLine; }
    int visibleLineCount() const { return _visibleLineCount; }

    /// Where the top of the first visible line is drawn: 0 or, scrolled partly out of the box, less.
    int firstLineY() const { return _firstVisibleLineOffset - REST_OFFSET; }

private:
    friend ClassState<TextBox>;
    static void initStatics();
    static void releaseStatics();

    static constexpr int REST_OFFSET = -1;
    static constexpr short NOT_BROKEN = -1;

    int width() const { return itemD3(_rectangle); }
    int height() const { return itemD4(_rectangle); }
    int heightOfLineAt(int start) const;
    static int lengthOfLine(int line);
    static int startOfLine(int line);
    static bool hasPageBreak(int start, int end);

    // Layout
    static void _resetLineLengths();
    static void _resetScrolling();
    static void _updateFirstVisibleLineStart();
    static void _setCanScrollDown(bool canScroll);
    void _update();
    bool layOutPage();

    // Lines and pages
    void _tickLine();
    void _scrollLine(int direction, int time);
    void _scrollToPrevPage();
    void turnToLine(int line);
    static void finishPageTurn();

    // Pixels
    void _tickPixel();
    void _scrollPixel(int direction);
    void _scrollByPixels(int pixels);
    void followPointer();
    void glide();

    // Typing
    void _tickSpeak();
    static void moveTypingTo(int line, int character);
    static void restartTyping();

    void drawLines(const Reference<Graphics>& g, int y, int firstLine, int count, int visibleLength) const;

    Mode _mode;
    bool _pageBreaks;
    PackedRect _rectangle = 0;
    int _bodyFont = 0;
    int _headingFont = 0;
    int _moreCommand = 0;

    bool _dragging = false;
    int _lastPointerY = 0;
    int _velocity = 0;  ///< 1/256 pixels a paint; positive when the finger moves down

    static inline Reference<String> _text;
    static inline int _textLength = 0;  ///< without the blanks and line breaks that it ends with
    static inline bool _isSoftHyphened = false;

    /// Lines are broken when they first come into view.
    static inline std::array<short, MAX_LINES> _lineLengths;

    static inline int _firstVisibleLine = 0;
    static inline int _firstVisibleLineStart = 0;
    static inline int _firstVisibleLineOffset = REST_OFFSET;
    static inline int _visibleLineCount = 0;
    static inline bool _canScrollDown = false;
    static inline int _latestScrollTime = 0;  ///< of the last scrolling or typing step; ms

    // How far the typing has come.
    static inline int _currentLine = 0;
    static inline int _currentChar = 0;
    static inline int _currentLineStart = 0;
    static inline int _currentLineOffset = 0;
};

}  // namespace defaultpkg
