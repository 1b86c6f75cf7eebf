// Tells the game that it has been suspended or resumed.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class ICustomLifetimeSupport : public Interface<ICustomLifetimeSupport, 0x7000001E>,
                               public ClassState<ICustomLifetimeSupport> {
public:
    virtual void applicationPaused() = 0;
    virtual void applicationResumed() = 0;
};

}  // namespace defaultpkg
