// The kinds of list.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CList : ClassState<CList> {
    static constexpr int LIST_TYPE_MAIN_MENU = 0;
    static constexpr int LIST_TYPE_SMALL_MENU = 1;
    static constexpr int LIST_TYPE_SCREEN = 2;
};

}  // namespace defaultpkg
