// The one font that the game draws by itself: letters that ride a wave.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class CustomFonts : public virtual GameServices {
public:
    int drawString_CustomFont(int font, const Reference<Graphics>& g, const Reference<Object>& text,
                              int offset, int length, int x, int y, int anchor) override;
    int drawString_oscillatingFont(const Reference<Graphics>& g, const Reference<Object>& text, int offset,
                                   int length, int x, int y, int anchor) override;

    // The wavy font borrows the metrics of another, so nothing is measured here.
    int charWidth_CustomFont(int, char16_t) override { return 0; }
    int stringWidth_CustomFont(int, const Reference<Object>&, int, int) override { return 0; }

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
