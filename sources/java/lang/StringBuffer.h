// A growable text.
#pragma once

#include "java/lang/String.h"

namespace java::lang {

class StringBuffer final : public Object {
public:
    explicit StringBuffer(int capacity = 16);
    explicit StringBuffer(const Reference<String>& text) : _units(viewOf(text)) {}

    /// A null handle appends nothing.
    StringBuffer& append(const Reference<String>& text) { return append(viewOf(text)); }
    StringBuffer& append(const Reference<StringBuffer>& text);
    StringBuffer& append(std::u16string_view text);
    StringBuffer& append(char16_t unit);
    StringBuffer& append(int value);
    StringBuffer& append(bool value);
    StringBuffer& append(const char*) = delete;  // would be taken for a bool

    /// Puts `text` in place of the units from `begin` up to `end`.
    StringBuffer& replace(int begin, int end, std::u16string_view text);

    /// Cuts the text, or pads it with zeros.
    void setLength(int length);

    int length() const { return static_cast<int>(_units.size()); }
    char16_t charAt(int index) const;
    std::u16string_view view() const { return _units; }

    Reference<String> toString() const override;

private:
    std::u16string _units;
};

}  // namespace java::lang
