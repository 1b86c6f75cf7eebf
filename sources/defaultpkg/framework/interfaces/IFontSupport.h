// Fonts that the game measures and draws itself.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class IFontSupport : public Interface<IFontSupport, 0x70000070>, public ClassState<IFontSupport> {
public:
    virtual int drawString_CustomFont(int font, const Reference<Graphics>& g, const Reference<Object>& text,
                                      int offset, int length, int x, int y, int anchor) = 0;
    virtual int charWidth_CustomFont(int font, char16_t character) = 0;
    virtual int stringWidth_CustomFont(int font, const Reference<Object>& text, int offset, int length) = 0;
    virtual int drawString_oscillatingFont(const Reference<Graphics>& g, const Reference<Object>& text,
                                           int offset, int length, int x, int y, int anchor) = 0;
};

}  // namespace defaultpkg
