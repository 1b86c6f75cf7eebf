// Keys that the game gives a meaning of its own.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class ICustomKeySupport : public Interface<ICustomKeySupport, 0x70000035>,
                          public ClassState<ICustomKeySupport> {
public:
    virtual int getCustomCurrentDirection() = 0;
    virtual int getAllCustomCurrentDirections() = 0;
    virtual bool isCustomFireKey(int keyCode) = 0;
};

}  // namespace defaultpkg
