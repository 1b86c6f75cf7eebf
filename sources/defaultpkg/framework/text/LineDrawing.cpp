// The part of TextDrawing that honours markup: single lines, and blocks of them.
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/framework/text/TextBox.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"

namespace defaultpkg {

namespace {

constexpr int HORIZONTAL_ANCHORS = Graphics::LEFT | Graphics::HCENTER | Graphics::RIGHT;

std::u16string_view trimmed(std::u16string_view line) {
    while (!line.empty() && (Markup::isBlank(line.back()) || line.back() == Markup::PARAGRAPH_END))
        line.remove_suffix(1);
    return line;
}

/// A break mark shows only at the end of a line.
std::u16string hyphenated(std::u16string_view line) {
    std::u16string shown(line);
    if (line.ends_with(Markup::SOFT_HYPHEN)) shown.back() = u'-';
    if (line.ends_with(Markup::ZERO_WIDTH_SPACE)) shown.back() = u' ';
    std::erase_if(shown, Markup::isBreakMark);
    return shown;
}

/// Whatever stands before the indent tag hangs in the margin.
bool startsWithBullet(std::u16string_view line) {
    const std::size_t tag = line.find(TextBox::TAG_INDENT_STR);
    return tag != line.npos && tag > 0 && line[tag - 1] != u'}';
}

int alignedAnchor(int anchor) {
    if (Markup::_currentAlignment == 0) return anchor;
    return (anchor & ~HORIZONTAL_ANCHORS) |
           (Markup::_currentAlignment == u'c' ? Graphics::HCENTER : Graphics::LEFT);
}

/// Draws the runs between the tags, up to `end`. A tag that is still open there hides the rest.
void drawBetweenTags(const Reference<Graphics>& g, int font, const Reference<String>& line, int end, int x,
                     int y, int anchor) {
    int start = 0;
    for (int open = line->indexOf(u'{'); open >= 0 && open < end; open = line->indexOf(u'{', start)) {
        x += TextDrawing::drawSubstring(font, g, line, start, open - start, x, y, anchor);

        const int close = line->indexOf(u'}', open);
        if (close < 0 || close >= end) return;
        if (line->charAt(close - 1) == u't') x = Markup::nextTabStop(x);
        start = close + 1;
    }
    TextDrawing::drawSubstring(font, g, line, start, end - start, x, y, anchor);
}

}  // namespace

void TextDrawing::_drawSingleLine(const Reference<Graphics>& g, int font, const Reference<String>& text,
                                  int start, int length, int visibleLength, int x, int y, int anchor,
                                  bool hyphenate, int boxWidth) {
    const std::u16string_view whole = Markup::runOf(text, start, length);
    const std::u16string_view visible = trimmed(visibleLength < 0 ? whole : whole.substr(0, visibleLength));
    const auto line = hyphenate ? makeReference<String>(hyphenated(visible)) : makeReference<String>(visible);

    anchor = alignedAnchor(anchor);
    if (Markup::_currentAlignment == u'i' && !startsWithBullet(line->view())) x += Markup::TAB_WIDTH;

    if (anchor & Graphics::HCENTER) {
        // A line that is being typed stands where the whole of it will.
        const int fullLength = static_cast<int>(trimmed(whole).size());
        const int width = hyphenate ? TextMetrics::stringWidth(font, line)
                                    : TextMetrics::substringWidth(font, text, start, fullLength);
        x += (boxWidth - width) >> 1;
        anchor = (anchor & ~HORIZONTAL_ANCHORS) | Graphics::LEFT;
    } else if (anchor & Graphics::RIGHT) {
        x += boxWidth;
    }

    const int rightTag = Markup::_findTag(line, u'r', 0, line->length());
    const int leftEnd = rightTag < 0 ? line->length() : rightTag + Markup::TAG_LENGTH;
    drawBetweenTags(g, font, line, leftEnd, x, y, anchor);

    if (leftEnd < line->length()) {
        const char16_t alignment = std::exchange(Markup::_currentAlignment, u'\0');
        _drawSingleLine(g, font, line, leftEnd, line->length() - leftEnd, -1, 0, y,
                        Graphics::TOP | Graphics::RIGHT, hyphenate, boxWidth);
        Markup::_currentAlignment = alignment;
    }
}

void TextDrawing::_drawMultiLineString(const Reference<Graphics>& g, int x, int y,
                                       const Reference<String>& text, int start,
                                       std::span<const short> lineLengths, int visibleLength, int firstLine,
                                       int lineCount, int headingFont, int bodyFont, int anchor,
                                       bool hyphenate) {
    const int boxWidth = itemD3(Drawing::getCurrentItem());
    const int endLine = std::min(firstLine + lineCount, static_cast<int>(lineLengths.size()));
    int font = -1;

    for (int line = firstLine; line < endLine; ++line) {
        const int length = lineLengths[line];
        Markup::_updateCurrentAlignment(text, start + length - 2);
        font = Markup::_getFontForLine(font, text, start, headingFont, bodyFont);
        _drawSingleLine(g, font, text, start, length, visibleLength, x, y, anchor, hyphenate, boxWidth);

        y += TextMetrics::getFontHeight(font);
        start += length;
    }
}

void TextDrawing::drawMultiLineStringNoScroll(const Reference<Graphics>& g, int x, int y, int width,
                                              int height, const Reference<String>& text, int headingFont,
                                              int bodyFont, int anchor, bool hyphenate) {
    hyphenate = hyphenate && Markup::_isSoftHyphenedString(text);
    const int spare = height - TextMetrics::getTextHeight(width, height, text, headingFont, bodyFont);

    // The vertical anchor places the block; each line then hangs from its top.
    if (const int placement = anchor & Graphics::VCENTER ? Graphics::VCENTER : anchor & Graphics::BOTTOM) {
        y += placement == Graphics::VCENTER ? spare >> 1 : spare;
        anchor = (anchor & ~placement) | Graphics::TOP;
    }

    int start = 0;
    int font = -1;
    for (const int length : TextMetrics::_noScrollLineLengths) {
        if (length < 0) break;

        font = Markup::_getFontForLine(font, text, start, headingFont, bodyFont);
        _drawSingleLine(g, font, text, start, length, -1, x, y, anchor, hyphenate, width);

        y += TextMetrics::getFontHeight(font);
        start += length;
    }
}

void TextDrawing::drawCenteredText(const Reference<String>& text, int headingFont, int bodyFont) {
    drawMultiLineStringNoScroll(Drawing::graphics, 0, 0, Drawing::cw, Drawing::ch, text, headingFont,
                                bodyFont, ANCHOR_CENTER);
}

}  // namespace defaultpkg
