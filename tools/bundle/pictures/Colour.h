// A colour as the picture sources write it: "#RRGGBB".
#pragma once

#include <array>

#include "tools/bundle/Field.h"

namespace bundle::pictures {

/// Red, green, blue.
using Colour = std::array<std::uint8_t, 3>;

inline Colour readColour(const Field& field) {
    const std::string text = field.text();
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789ABCDEFabcdef", 1) != text.npos) {
        field.fail("is no colour like \"#43BDC8\"");
    }

    const unsigned long value = std::stoul(text.substr(1), nullptr, 16);
    return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

}  // namespace bundle::pictures
