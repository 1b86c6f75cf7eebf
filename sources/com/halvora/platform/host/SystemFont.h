// Measures and draws text in the machine's fonts.
#pragma once

#include <memory>
#include <string_view>

#include "com/halvora/platform/host/Bitmap.h"

namespace com::halvora::platform::host {

/// When the font file is missing that is logged once, and all text is empty.
class SystemFont {
public:
    struct Style {
        int pixelSize = 14;
        bool monospace = false;
        bool bold = false;
        bool italic = false;
        bool underlined = false;
    };

    explicit SystemFont(const Style& style);
    ~SystemFont();

    int height() const;
    int advance(char16_t character) const;

    /// One white character on a clear ground, a line high.
    Bitmap render(char16_t character) const;

private:
    struct Face;
    std::unique_ptr<Face> _face;
};

}  // namespace com::halvora::platform::host
