// Immutable UTF-16 text, and `+` on its handles.
#pragma once

#include <string>
#include <string_view>

#include "com/halvora/memory/Array.h"
#include "java/lang/Object.h"

namespace java::lang {

class String final : public Identified<String, 2> {
public:
    explicit String(std::u16string_view text) : _units(text) {}

    /// Malformed bytes become U+FFFD.
    static Reference<String> fromUtf8(std::string_view text);
    std::string toUtf8() const;

    std::u16string_view view() const noexcept { return _units; }
    int length() const noexcept { return static_cast<int>(_units.size()); }

    char16_t charAt(int index) const {
        if (index < 0 || index >= length()) com::halvora::memory::stopOnBadIndex(index, length());
        return _units[static_cast<std::size_t>(index)];
    }

    /// The first occurrence at or after `from`, or -1.
    int indexOf(char16_t unit, int from = 0) const;
    int indexOf(const Reference<String>& text, int from = 0) const;

    Reference<String> substring(int begin) const { return substring(begin, length()); }
    Reference<String> substring(int begin, int end) const;

    /// Without the blanks and control characters at either end.
    Reference<String> trim() const;

    bool equals(const Reference<Object>& other) const override;
    int hashCode() const override;
    Reference<String> toString() const override;

private:
    std::u16string _units;
    mutable int _hash = 0;
};

/// The text of a handle; null is the empty text.
inline std::u16string_view viewOf(const Reference<String>& text) {
    return text ? text->view() : std::u16string_view();
}

/// `"Start"_s` is a new string; the literal is UTF-8.
inline Reference<String> operator""_s(const char* text, std::size_t length) {
    return String::fromUtf8({text, length});
}

// Concatenation. A null handle counts as the empty text, an int as its decimal digits.
Reference<String> operator+(const Reference<String>& left, const Reference<String>& right);
Reference<String> operator+(const Reference<String>& left, const char* utf8);
Reference<String> operator+(const char* utf8, const Reference<String>& right);
Reference<String> operator+(const Reference<String>& left, int right);
Reference<String> operator+(int left, const Reference<String>& right);
Reference<String> operator+(const Reference<String>& left, char16_t right);
Reference<String> operator+(char16_t left, const Reference<String>& right);
Reference<String> operator+(const Reference<String>& left, bool right);

template <typename Value>
Reference<String>& operator+=(Reference<String>& left, const Value& right) {
    return left = left + right;
}

}  // namespace java::lang
