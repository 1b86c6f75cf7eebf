// The worker threads that a view can ask for.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CThreads : ClassState<CThreads> {
    static constexpr int INITIALIZATION = 0;
    static constexpr int OPEN_BROWSER = 1;
    static constexpr int VM_STOP_DETECTION = 2;
    static constexpr int RESOURCE_LOADER = 3;
    static constexpr int COUNT = 4;
    static constexpr int NONE = 255;
};

}  // namespace defaultpkg
