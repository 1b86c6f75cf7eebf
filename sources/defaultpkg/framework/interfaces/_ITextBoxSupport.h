// Finds the text of a view's box when the screen flow names none.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class _ITextBoxSupport : public Interface<_ITextBoxSupport, 0x70000022>, public ClassState<_ITextBoxSupport> {
public:
    virtual Reference<String> _getCustomTextBoxText() = 0;
};

}  // namespace defaultpkg
