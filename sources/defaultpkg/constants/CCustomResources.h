// The tasks that a load can run besides making resources resident, in the order in which they run.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CCustomResources : ClassState<CCustomResources> {
    static constexpr int STORE_OPTIONS = 0x1;
    static constexpr int RESTORE_OPTIONS = 0x2;
    static constexpr int STORE_CAREER = 0x4;
    static constexpr int NEW_CAREER = 0x8;
    static constexpr int RESTORE_CAREER = 0x10;
    static constexpr int LOAD_LEVEL = 0x20;
    static constexpr int RESET_GAME = 0x40;
};

}  // namespace defaultpkg
