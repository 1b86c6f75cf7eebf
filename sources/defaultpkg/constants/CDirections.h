// The direction codes of keys, arrows and paging.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CDirections : ClassState<CDirections> {
    static constexpr int NONE = 0;
    static constexpr int UP = 1;
    static constexpr int RIGHT = 2;
    static constexpr int DOWN = 4;
    static constexpr int LEFT = 8;
};

}  // namespace defaultpkg
