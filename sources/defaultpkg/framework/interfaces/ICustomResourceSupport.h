// The game's own share of a load.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class ICustomResourceSupport : public Interface<ICustomResourceSupport, 0x7000002F>,
                               public ClassState<ICustomResourceSupport> {
public:
    /// Answers how many steps there will be.
    virtual int prepareCustomResourceLoading(int mask) = 0;

    /// One step; true when none is left.
    virtual bool loadNextCustomResource() = 0;
};

}  // namespace defaultpkg
