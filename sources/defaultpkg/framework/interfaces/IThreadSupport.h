// The work of each worker thread.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class IThreadSupport : public Interface<IThreadSupport, 0x7000000E>, public ClassState<IThreadSupport> {
public:
    virtual void runThread_Initialization() = 0;
    virtual void runThread_OpenBrowser() = 0;
    virtual void runThread_VmStopDetection() = 0;
    virtual void runThread_ResourceLoader() = 0;
};

}  // namespace defaultpkg
