#include "java/lang/Integer.h"

#include <charconv>

namespace java::lang {

std::optional<int> Integer::parseInt(const Reference<String>& text) {
    if (!text) return std::nullopt;

    const std::string digits = text->toUtf8();
    const char* const end = digits.data() + digits.size();
    int value = 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

Reference<String> Integer::toString(int value) {
    return String::fromUtf8(std::to_string(value));
}

bool Integer::equals(const Reference<Object>& other) const {
    const auto* integer = dynamic_cast<const Integer*>(other.get());
    return integer && integer->_value == _value;
}

}  // namespace java::lang
