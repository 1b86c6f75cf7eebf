// The part of TextBox that moves through the text: by lines, by pages and by pixels.
#include <cstdlib>

#include "defaultpkg/constants/CDirections.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/text/TextBox.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {

namespace {

constexpr int KEY_REPEAT_DELAY = 800;  ///< ms
constexpr int PIXELS_PER_KEY_STEP = 2;

// How much of the way to the finger's speed the text's speed goes in one paint, of 256.
constexpr int SPEEDING_UP = 130;
constexpr int SLOWING_DOWN = 60;

}  // namespace

void TextBox::_scroll(int direction) {
    if (_mode == Mode::Line)
        _scrollLine(direction, Timing::getGlobalTime());
    else if (_mode == Mode::Pixel)
        _scrollPixel(direction);
    else if (direction == CDirections::DOWN && _canScrollDown)
        nextPage();
    else if (direction == CDirections::UP && canScrollUp())
        previousPage();
}

// Lines and pages

void TextBox::_tickLine() {
    const int pressTime = Keys::shouldDoDelayedKeyDrivenAction(_latestScrollTime, KEY_REPEAT_DELAY);
    if (pressTime >= 0) _scrollLine(Keys::getCurrentDirection(), pressTime);
}

void TextBox::_scrollLine(int direction, int time) {
    const int before = _firstVisibleLine;
    if (direction == CDirections::UP && _pageBreaks)
        _scrollToPrevPage();
    else if (direction == CDirections::UP && before > 0)
        --_firstVisibleLine;
    else if (direction == CDirections::DOWN && _canScrollDown)
        _firstVisibleLine += _pageBreaks ? _visibleLineCount : 1;
    if (_firstVisibleLine == before) return;

    _update();
    ViewPainting::requestRepaint(true);
    _latestScrollTime = time;
}

/// Goes back a boxful of lines, or to the start of the page that ends with the nearest page break.
void TextBox::_scrollToPrevPage() {
    int start = _firstVisibleLineStart;
    int used = heightOfLineAt(start);
    bool passedBreak = false;

    while (used <= height() && _firstVisibleLine > 0) {
        const int above = start - lengthOfLine(_firstVisibleLine - 1);
        if (hasPageBreak(above, start) && std::exchange(passedBreak, true)) return;

        --_firstVisibleLine;
        start = above;
        used += heightOfLineAt(start);
    }
}

void TextBox::nextPage() {
    const int lastLine = _firstVisibleLine + _visibleLineCount - 1;
    if (isPageFull()) {
        // The last line of a smoothly scrolling box is cut off, so the next page shows it again.
        turnToLine(_mode == Mode::Pixel ? lastLine : lastLine + 1);
    } else {
        moveTypingTo(lastLine, lengthOfLine(lastLine));
    }
    finishPageTurn();
}

void TextBox::previousPage() {
    _scrollToPrevPage();
    turnToLine(_firstVisibleLine);
    finishPageTurn();
}

void TextBox::turnToLine(int line) {
    _firstVisibleLine = std::clamp(line, 0, MAX_LINES - 1);
    _firstVisibleLineOffset = REST_OFFSET;
    restartTyping();
    _update();
}

void TextBox::finishPageTurn() {
    _latestScrollTime = Timing::getGlobalTime();
    ViewPainting::requestRepaint(true);
}

// Pixels

void TextBox::_tickPixel() {
    _scrollPixel(Keys::getCurrentDirection());
}

void TextBox::_scrollPixel(int direction) {
    if (direction == CDirections::UP) _scrollByPixels(-PIXELS_PER_KEY_STEP);
    if (direction == CDirections::DOWN) _scrollByPixels(PIXELS_PER_KEY_STEP);
}

/// Positive is further down the text. One call crosses at most one line's edge.
void TextBox::_scrollByPixels(int pixels) {
    if (!(pixels > 0 ? _canScrollDown : canScrollUp())) return;

    const int firstHeight = heightOfLineAt(_firstVisibleLineStart);
    _firstVisibleLineOffset -= pixels;

    if (pixels > 0 && _firstVisibleLineOffset + firstHeight < 0) {
        _firstVisibleLineOffset += firstHeight;
        ++_firstVisibleLine;
    } else if (_firstVisibleLineOffset >= 0 && _firstVisibleLine == 0) {
        _firstVisibleLineOffset = REST_OFFSET;
    } else if (_firstVisibleLineOffset >= 0) {
        --_firstVisibleLine;
        _firstVisibleLineOffset -= heightOfLineAt(startOfLine(_firstVisibleLine));
    }

    _update();
    ViewPainting::requestRepaint(true);
}

/// The text follows a finger closely, and glides on after it has let go.
void TextBox::followPointer() {
    const bool wasAtRest = !_dragging && _velocity == 0;
    if (Pointers::isPointerPressed() && Drawing::isInsideElement(Pointers::px, Pointers::py)) {
        _dragging = true;
        _lastPointerY = Pointers::py;
    } else if (Pointers::isPointerReleased()) {
        _dragging = false;
    }
    if (wasAtRest) return;

    const int fingerSpeed = _dragging ? (Pointers::py - std::exchange(_lastPointerY, Pointers::py)) * 256 : 0;
    const int response = std::abs(fingerSpeed) < std::abs(_velocity) ? SLOWING_DOWN : SPEEDING_UP;
    _velocity += (fingerSpeed - _velocity) * response >> 8;
    glide();
}

void TextBox::glide() {
    const int distance = std::abs(_velocity) >> 8;
    const bool upwards = _velocity > 0;
    if (distance == 0 || !(upwards ? canScrollUp() : _canScrollDown)) {
        _velocity = 0;
        return;
    }

    const int stride = std::max(1, heightOfLineAt(_firstVisibleLineStart) / 2);
    for (int left = distance; left > 0; left -= stride) {
        const int step = std::min(left, stride);
        _scrollByPixels(upwards ? -step : step);
    }
}

}  // namespace defaultpkg
