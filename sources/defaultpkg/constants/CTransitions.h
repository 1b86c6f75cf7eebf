// The targets of a trigger that are neither a view nor a junction.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CTransitions : ClassState<CTransitions> {
    static constexpr int UNHANDLED = 0;
    static constexpr int EXIT = -1;
    static constexpr int SELECTED = -2;  ///< fires the selected menu row
    static constexpr int STAY = -3;
    static constexpr int BACK = -4;
};

}  // namespace defaultpkg
