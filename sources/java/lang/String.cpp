#include "java/lang/String.h"

#include <algorithm>
#include <bit>

#include "java/lang/Boolean.h"
#include "java/lang/Integer.h"

namespace java::lang {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t HIGH_SURROGATES = 0xD800;
constexpr char32_t LOW_SURROGATES = 0xDC00;
constexpr char32_t FIRST_PAIRED = 0x10000;
constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

/// The lowest code point that needs 1, 2, 3 or 4 bytes of UTF-8.
constexpr char32_t LOWEST_OF_LENGTH[] = {0, 0, 0x80, 0x800, FIRST_PAIRED};

constexpr bool isIn(char32_t surrogates, char32_t code) {
    return (code & ~0x3FFU) == surrogates;
}

constexpr bool isSurrogate(char32_t code) {
    return isIn(HIGH_SURROGATES, code) || isIn(LOW_SURROGATES, code);
}

char32_t takeCodePoint(std::string_view& utf8) {
    const auto lead = static_cast<unsigned char>(utf8.front());
    utf8.remove_prefix(1);

    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return REPLACEMENT;

    char32_t code = lead & (0x7FU >> length);
    for (int i = 1; i < length; ++i) {
        if (utf8.empty() || (utf8.front() & 0xC0) != 0x80) return REPLACEMENT;
        code = code << 6 | (utf8.front() & 0x3F);
        utf8.remove_prefix(1);
    }
    const bool valid = code >= LOWEST_OF_LENGTH[length] && code <= LAST_CODE_POINT && !isSurrogate(code);
    return valid ? code : REPLACEMENT;
}

char32_t takeCodePoint(std::u16string_view& utf16) {
    const char32_t first = utf16.front();
    utf16.remove_prefix(1);
    if (!isSurrogate(first)) return first;
    if (!isIn(HIGH_SURROGATES, first) || utf16.empty() || !isIn(LOW_SURROGATES, utf16.front()))
        return REPLACEMENT;

    const char32_t second = utf16.front();
    utf16.remove_prefix(1);
    return FIRST_PAIRED + ((first - HIGH_SURROGATES) << 10) + (second - LOW_SURROGATES);
}

void appendCodePoint(std::u16string& utf16, char32_t code) {
    if (code < FIRST_PAIRED) {
        utf16 += static_cast<char16_t>(code);
        return;
    }
    utf16 += static_cast<char16_t>(HIGH_SURROGATES + ((code - FIRST_PAIRED) >> 10));
    utf16 += static_cast<char16_t>(LOW_SURROGATES + (code & 0x3FF));
}

void appendCodePoint(std::string& utf8, char32_t code) {
    int length = 4;
    while (code < LOWEST_OF_LENGTH[length]) --length;

    const unsigned leadBits = length == 1 ? 0 : 0xFF00U >> length;
    utf8 += static_cast<char>(leadBits | code >> 6 * (length - 1));
    for (int i = length - 2; i >= 0; --i) utf8 += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
}

int indexOrNone(std::size_t position) {
    return position == std::u16string::npos ? -1 : static_cast<int>(position);
}

Reference<String> join(std::u16string_view left, std::u16string_view right) {
    return makeReference<String>(std::u16string(left).append(right));
}

}  // namespace

Reference<String> String::fromUtf8(std::string_view text) {
    std::u16string units;
    while (!text.empty()) appendCodePoint(units, takeCodePoint(text));
    return makeReference<String>(units);
}

std::string String::toUtf8() const {
    std::string bytes;
    for (std::u16string_view rest = _units; !rest.empty();) appendCodePoint(bytes, takeCodePoint(rest));
    return bytes;
}

int String::indexOf(char16_t unit, int from) const {
    return indexOrNone(_units.find(unit, std::max(from, 0)));
}

int String::indexOf(const Reference<String>& text, int from) const {
    return indexOrNone(_units.find(text->view(), std::max(from, 0)));
}

Reference<String> String::substring(int begin, int end) const {
    namespace memory = com::halvora::memory;
    if (!memory::isRangeInside(begin, end - begin, length()))
        memory::stopOnBadRange(begin, end - begin, length());
    return makeReference<String>(view().substr(begin, end - begin));
}

Reference<String> String::trim() const {
    std::u16string_view text = _units;
    while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
    return makeReference<String>(text);
}

bool String::equals(const Reference<Object>& other) const {
    const String* text = other ? lang::queryInterface<String>(*other) : nullptr;
    return text && text->_units == _units;
}

int String::hashCode() const {
    if (_hash == 0) {
        for (const char16_t unit : _units) _hash = 31 * _hash + unit;
    }
    return _hash;
}

Reference<String> String::toString() const {
    return const_cast<String*>(this);  // nothing can change a string
}

Reference<String> operator+(const Reference<String>& left, const Reference<String>& right) {
    return join(viewOf(left), viewOf(right));
}

Reference<String> operator+(const Reference<String>& left, const char* utf8) {
    return left + String::fromUtf8(utf8);
}

Reference<String> operator+(const char* utf8, const Reference<String>& right) {
    return String::fromUtf8(utf8) + right;
}

Reference<String> operator+(const Reference<String>& left, int right) {
    return left + Integer::toString(right);
}

Reference<String> operator+(int left, const Reference<String>& right) {
    return Integer::toString(left) + right;
}

Reference<String> operator+(const Reference<String>& left, char16_t right) {
    return join(viewOf(left), {&right, 1});
}

Reference<String> operator+(char16_t left, const Reference<String>& right) {
    return join({&left, 1}, viewOf(right));
}

Reference<String> operator+(const Reference<String>& left, bool right) {
    return left + Boolean::toString(right);
}

}  // namespace java::lang
