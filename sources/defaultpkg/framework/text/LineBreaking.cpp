// The part of TextMetrics that breaks a text into lines.
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/framework/text/TextMetrics.h"

namespace defaultpkg {

namespace {

using java::lang::viewOf;

/// No line begins with one of these.
constexpr std::u16string_view CLINGING_PUNCTUATION = u":?!";

/// Walks along one line, adding up its width and noting where it could end.
/// Quirk: a blank's width counts from the next character on, and an overlap only after that character has
/// passed the test, so this is not the width that `stringWidth` gives.
class LineScan {
public:
    LineScan(int font, int maxWidth, std::u16string_view text, int start, int indent)
        : _font(font), _maxWidth(maxWidth), _text(text), _index(start), _width(indent) {
        const FontDescriptor& descriptor = Fonts::descriptorOf(font);
        _overlap = descriptor.isBitmap() ? descriptor.overlap() : 0;
    }

    /// Answers where the next line begins.
    int findEnd() {
        while (hasRoom() && !atEnd() && !_paragraphEnded) current() == u'{' ? takeTag() : takeCharacter();
        if (!atEnd() && !_paragraphEnded) settleOnBreak();

        if (hasRoom()) noteWidth();
        return _index;
    }

private:
    bool hasRoom() const { return _width < _maxWidth; }
    bool atEnd() const { return _index >= std::ssize(_text); }

    /// 0 outside the text.
    char16_t at(int index) const { return index >= 0 && index < std::ssize(_text) ? _text[index] : u'\0'; }
    char16_t current() const { return at(_index); }

    void takeTag() {
        for (++_index; !atEnd() && at(_index - 1) != u'}'; ++_index)
            if (current() == u't') _width = Markup::nextTabStop(_width);
        _pendingOverlap = 0;
    }

    /// Leaves a glyph that does not fit where it is.
    void takeCharacter() {
        const char16_t character = current();
        const int advance = TextMetrics::charWidth(_font, character);
        _width += _spacing + advance;
        _spacing = TextMetrics::charSpacing(_font, character);

        if (Markup::isBlank(character)) {
            takeSeparator(mayBreakAtBlank());
        } else if (character == Markup::PARAGRAPH_END) {
            ++_index;
            _paragraphEnded = true;
        } else if (!hasRoom()) {
            return;
        } else if (character == u'-' && _index > 0) {
            takeSeparator(at(_index - 1) != u' ' && at(_index - 1) != u'}');
        } else if (Markup::isBreakMark(character)) {
            takeSeparator(true);
            _width -= advance + _spacing;
        } else {
            ++_index;
            _width -= std::exchange(_pendingOverlap, _overlap);
        }
    }

    /// Keeps "10 000" together, and "really ?".
    bool mayBreakAtBlank() const {
        const char16_t next = at(_index + 1);
        const bool inNumber = Markup::isDigit(next) && (_index == 0 || Markup::isDigit(at(_index - 1)));
        return !inNumber && CLINGING_PUNCTUATION.find(next) == CLINGING_PUNCTUATION.npos;
    }

    void takeSeparator(bool mayBreak) {
        if (mayBreak) {
            _lastBreak = _index;
            noteWidth();
        }
        ++_index;
        _pendingOverlap = 0;
    }

    /// Blanks at the edge stay on this line. A word that crosses it moves down, unless it is the only one.
    void settleOnBreak() {
        if (Markup::isBlank(current())) {
            while (Markup::isBlank(current())) ++_index;
        } else if (_lastBreak >= 0) {
            _index = _lastBreak + 1;
        }
    }

    void noteWidth() const { TextMetrics::_maxLineWidth = std::max(TextMetrics::_maxLineWidth, _width); }

    int _font;
    int _maxWidth;
    std::u16string_view _text;
    int _index;
    int _width;

    int _overlap = 0;
    int _pendingOverlap = 0;
    int _spacing = 0;
    int _lastBreak = -1;
    bool _paragraphEnded = false;
};

}  // namespace

int TextMetrics::nextLine(int font, int maxWidth, const Reference<String>& text, int start) {
    const std::u16string_view units = viewOf(text);
    if (start < 0 || start >= std::ssize(units)) return 0;

    // Quirk: the alignment is that of the line above, so the indent is measured one line late.
    Markup::_updateCurrentAlignment(text, start - 2);
    const int indent = Markup::_currentAlignment == u'i' ? Markup::TAB_WIDTH : 0;

    return std::max(1, LineScan(font, maxWidth, units, start, indent).findEnd() - start);
}

int TextMetrics::getTextHeight(int maxWidth, int heightLimit, const Reference<String>& text, int headingFont,
                               int bodyFont) {
    _noScrollLineLengths.fill(-1);

    int height = 0;
    int position = 0;
    int font = -1;
    for (short& lineLength : _noScrollLineLengths) {
        if (position >= std::ssize(viewOf(text)) || height >= heightLimit) return height;

        font = Markup::_getFontForLine(font, text, position, headingFont, bodyFont);
        const int length = nextLine(font, maxWidth, text, position);
        lineLength = static_cast<short>(length);
        position += length;
        height += getFontHeight(font);
    }
    return heightLimit + 1;
}

}  // namespace defaultpkg
