#include "defaultpkg/framework/text/TextBox.h"

#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {

namespace {
constexpr int MILLISECONDS_PER_CHARACTER = 30;
}

void TextBox::initStatics() {
    releaseStatics();
    _isSoftHyphened = false;
    _visibleLineCount = 0;
    _latestScrollTime = 0;
    _resetLineLengths();
    _resetScrolling();
}

void TextBox::releaseStatics() {
    _text = nullptr;
    _textLength = 0;
}

void TextBox::_init(PackedRect rectangle, int bodyFont, int headingFont, int moreCommand) {
    _rectangle = rectangle;
    _bodyFont = bodyFont;
    _headingFont = headingFont;
    _moreCommand = moreCommand;
    _resetLineLengths();
    _resetScrolling();
}

void TextBox::_setText(const Reference<String>& text) {
    _text = text;
    _textLength = static_cast<int>(java::lang::viewOf(text).find_last_not_of(u" |") + 1);
    _isSoftHyphened = Markup::_isSoftHyphenedString(text);

    _dragging = false;
    _velocity = 0;
    _latestScrollTime = Timing::getGlobalTime();
    _resetLineLengths();
    _resetScrolling();
    _update();
}

void TextBox::_empty() {
    releaseStatics();
}

void TextBox::_tick() {
    switch (_mode) {
        case Mode::Line: return _tickLine();
        case Mode::Pixel: return _tickPixel();
        case Mode::Typing: return _tickSpeak();
    }
}

int TextBox::_getMoreCommand() const {
    return _canScrollDown || !isPageFull() ? _moreCommand : CCommands::NONE;
}

// Layout

int TextBox::heightOfLineAt(int start) const {
    return TextMetrics::getFontHeight(Markup::_getFontForLine(-1, _text, start, _headingFont, _bodyFont));
}

/// 0 for a line that has not been broken.
int TextBox::lengthOfLine(int line) {
    return line >= 0 && line < MAX_LINES ? std::max<int>(_lineLengths[line], 0) : 0;
}

int TextBox::startOfLine(int line) {
    int start = 0;
    for (int above = 0; above < line; ++above) start += lengthOfLine(above);
    return start;
}

bool TextBox::hasPageBreak(int start, int end) {
    return Markup::_findTag(_text, u'p', start, end) >= 0;
}

void TextBox::_resetLineLengths() {
    _lineLengths.fill(NOT_BROKEN);
}

void TextBox::_resetScrolling() {
    _firstVisibleLine = 0;
    _firstVisibleLineStart = 0;
    _firstVisibleLineOffset = REST_OFFSET;
    _canScrollDown = true;
    restartTyping();
}

void TextBox::_updateFirstVisibleLineStart() {
    _firstVisibleLine = std::clamp(_firstVisibleLine, 0, MAX_LINES - 1);
    _firstVisibleLineStart = startOfLine(_firstVisibleLine);
}

/// The soft keys follow: they offer the next page only while there is one.
void TextBox::_setCanScrollDown(bool canScroll) {
    if (std::exchange(_canScrollDown, canScroll) != canScroll) Commands::refreshCommands();
}

void TextBox::_update() {
    _updateFirstVisibleLineStart();
    _setCanScrollDown(layOutPage());
}

/// Counts the visible lines, breaking those that are new. True when more text can be reached below them.
bool TextBox::layOutPage() {
    int y = firstLineY();
    int position = _firstVisibleLineStart;
    int font = -1;
    bool pageEnded = false;

    for (_visibleLineCount = 0;;) {
        const int line = _firstVisibleLine + _visibleLineCount;
        if (position >= _textLength || line >= MAX_LINES) return false;
        if (y >= height() || pageEnded) return true;

        font = Markup::_getFontForLine(font, _text, position, _headingFont, _bodyFont);
        if (_lineLengths[line] == NOT_BROKEN)
            _lineLengths[line] = static_cast<short>(TextMetrics::nextLine(font, width(), _text, position));
        y += TextMetrics::getFontHeight(font);

        // A smoothly scrolling box also shows the line that its bottom edge cuts or touches.
        const bool fits = _mode == Mode::Pixel ? y < height() : y <= height();
        if (fits || _mode == Mode::Pixel) ++_visibleLineCount;
        if (!fits) return true;

        pageEnded = _pageBreaks && hasPageBreak(position, position + lengthOfLine(line));
        position += lengthOfLine(line);
    }
}

// Typing

bool TextBox::isPageFull() const {
    if (_mode != Mode::Typing) return true;

    const int lastLine = _firstVisibleLine + _visibleLineCount - 1;
    return _currentLine > lastLine || (_currentLine == lastLine && _currentChar >= lengthOfLine(lastLine));
}

void TextBox::moveTypingTo(int line, int character) {
    _currentLine = line;
    _currentLineStart = startOfLine(line);
    _currentChar = character;
}

void TextBox::restartTyping() {
    moveTypingTo(_firstVisibleLine, 0);
    _currentLineOffset = 0;
}

void TextBox::_tickSpeak() {
    if (isPageFull()) return;

    const int length = lengthOfLine(_currentLine);
    if (_currentChar >= length) {
        _currentLineOffset += heightOfLineAt(_currentLineStart);
        moveTypingTo(_currentLine + 1, 0);
    } else {
        const int now = Timing::getGlobalTime();
        const int typed = (now - _latestScrollTime) / MILLISECONDS_PER_CHARACTER;
        _currentChar = std::min(_currentChar + typed, length);
        if (typed > 0) _latestScrollTime = now;
    }

    if (isPageFull()) Commands::refreshCommands();
    ViewPainting::requestRepaint(isPageFull());
}

// Painting

void TextBox::paint(const Reference<Graphics>& g, int dx, int dy) {
    const ScopedElement element(_rectangle, dx, dy);
    if (_mode == Mode::Pixel) followPointer();

    if (isPageFull()) return drawLines(g, firstLineY(), _firstVisibleLine, _visibleLineCount, -1);

    if (ViewPainting::isFullRepaint())
        drawLines(g, 0, _firstVisibleLine, _currentLine - _firstVisibleLine, -1);
    drawLines(g, _currentLineOffset, _currentLine, 1, _currentChar);
}

void TextBox::drawLines(const Reference<Graphics>& g, int y, int firstLine, int count,
                        int visibleLength) const {
    TextDrawing::_drawMultiLineString(g, 0, y, _text, startOfLine(firstLine), _lineLengths, visibleLength,
                                      firstLine, count, _headingFont, _bodyFont, ANCHOR_TOP_LEFT,
                                      _isSoftHyphened);
}

}  // namespace defaultpkg
