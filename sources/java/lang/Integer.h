// A boxed int, and decimal text to and from ints.
#pragma once

#include <optional>

#include "java/lang/String.h"

namespace java::lang {

class Integer final : public Object {
public:
    explicit Integer(int value) : _value(value) {}

    int intValue() const { return _value; }

    /// Digits with an optional leading "-". Nothing for null, for any other text, and for a value out of
    /// range.
    static std::optional<int> parseInt(const Reference<String>& text);
    static Reference<String> toString(int value);

    bool equals(const Reference<Object>& other) const override;
    int hashCode() const override { return _value; }
    Reference<String> toString() const override { return toString(_value); }

private:
    int _value;
};

}  // namespace java::lang
