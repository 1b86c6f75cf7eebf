#include "defaultpkg/framework/text/Markup.h"

#include <algorithm>

#include "javax/microedition/lcdui/Font.h"

namespace defaultpkg {

namespace {

using java::lang::viewOf;

constexpr std::u16string_view HEADING_TAG = u"{h}";
constexpr std::u16string_view ALIGNMENTS = u"cli";
constexpr int SCRATCH_CAPACITY = 1000;
constexpr int MAX_TAG_DIGITS = 3;

bool startsParagraph(std::u16string_view text, int position) {
    return position == 0 || text[position - 1] == Markup::PARAGRAPH_END;
}

/// The length of the value tag with that number at the start of the text; 0 when there is none.
int matchValueTag(std::u16string_view text, int tag) {
    if (!text.starts_with(u'{')) return 0;

    int number = 0;
    int end = 1;
    for (; end <= MAX_TAG_DIGITS && end < std::ssize(text) && Markup::isDigit(text[end]); ++end)
        number = number * 10 + text[end] - u'0';
    return end > 1 && number == tag && text.substr(end).starts_with(u'}') ? end + 1 : 0;
}

void appendTimeField(StringBuffer& text, int value) {
    text.append(u':');
    if (value < 10) text.append(u'0');
    text.append(value);
}

}  // namespace

void Markup::initStatics() {
    _currentAlignment = 0;
    sb = makeReference<StringBuffer>(SCRATCH_CAPACITY);
}

void Markup::releaseStatics() {
    sb = nullptr;
}

std::u16string_view Markup::runOf(const Reference<Object>& text, int offset, int length) {
    using CharacterArray = com::halvora::memory::Array<char16_t>;

    std::u16string_view units;
    if (text && text->instanceOf(String::CLASS_ID))
        units = java::lang::queryInterface<String>(*text)->view();
    else if (auto* array = dynamic_cast<CharacterArray*>(text.get()))
        units = {array->span().data(), array->span().size()};
    return javax::microedition::lcdui::slice(units, offset, length);
}

int Markup::_findTag(const Reference<String>& text, char16_t tag, int from, int to) {
    const std::u16string_view units = viewOf(text);
    const int lastStart = std::min(to, static_cast<int>(units.size())) - TAG_LENGTH;

    for (int index = std::max(from, 0); index <= lastStart; index += units[index] == u'{' ? TAG_LENGTH : 1)
        if (units[index] == u'{' && units[index + 1] == tag && units[index + 2] == u'}') return index;
    return -1;
}

bool Markup::_isSoftHyphenedString(const Reference<String>& text) {
    return std::ranges::any_of(viewOf(text), isBreakMark);
}

void Markup::_updateCurrentAlignment(const Reference<String>& text, int position) {
    const std::u16string_view units = viewOf(text);
    _currentAlignment = 0;

    for (int index = std::min(position, static_cast<int>(units.size()) - 1); index >= 2; --index) {
        if (units[index] == PARAGRAPH_END) return;

        const bool endsTag = units[index] == u'}' && units[index - 2] == u'{';
        if (endsTag && ALIGNMENTS.find(units[index - 1]) != ALIGNMENTS.npos) {
            _currentAlignment = units[index - 1];
            return;
        }
    }
}

int Markup::_getFontForLine(int previousFont, const Reference<String>& text, int position, int headingFont,
                            int bodyFont) {
    const std::u16string_view units = viewOf(text);
    const int remaining = static_cast<int>(units.size()) - position;
    if (position < 0 || remaining < 0) return bodyFont;

    if (previousFont >= 0) {
        if (!startsParagraph(units, position)) return previousFont;
    } else {
        if (remaining < TAG_LENGTH || units[position] == PARAGRAPH_END) return bodyFont;
        while (!startsParagraph(units, position)) --position;
    }
    return units.substr(position).starts_with(HEADING_TAG) ? headingFont : bodyFont;
}

void Markup::expandTag(const Reference<StringBuffer>& buffer, int tag, const Reference<String>& value) {
    const std::u16string_view replacement = viewOf(value);

    for (int index = 0; index < buffer->length();) {
        if (const int length = matchValueTag(buffer->view().substr(index), tag)) {
            buffer->replace(index, index + length, replacement);
            index += static_cast<int>(replacement.size());
        } else {
            ++index;
        }
    }
}

Reference<String> Markup::expandTags(const Reference<String>& pattern,
                                     std::initializer_list<Reference<String>> values) {
    sb->setLength(0);
    sb->append(pattern);

    int tag = 0;
    for (const Reference<String>& value : values) expandTag(sb, tag++, value);
    return sb->toString();
}

Reference<String> Markup::formatTime(int milliseconds, bool withHundredths) {
    const int seconds = milliseconds / 1000;

    StringBuffer text;
    text.append(seconds / 60);
    appendTimeField(text, seconds % 60);
    if (withHundredths) appendTimeField(text, milliseconds % 1000 / 10);
    return text.toString();
}

}  // namespace defaultpkg
