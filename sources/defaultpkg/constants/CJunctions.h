// The branching points of the screen flow, which are numbered on from the views.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CJunctions : ClassState<CJunctions> {
    static constexpr int FIRST = 65;
    static constexpr int MAX_DEPTH = 16;  ///< junctions that may lead straight into one another
};

}  // namespace defaultpkg
