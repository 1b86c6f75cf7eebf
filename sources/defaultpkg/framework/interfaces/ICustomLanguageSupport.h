// The game's own picture of the language choice.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class ICustomLanguageSupport : public Interface<ICustomLanguageSupport, 0x7000005E>,
                               public ClassState<ICustomLanguageSupport> {
public:
    virtual void paintCustomLanguageSelection(const Reference<Graphics>& g, int width, int height) = 0;
};

}  // namespace defaultpkg
