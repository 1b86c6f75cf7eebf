// How a branch or a trigger row names its predicate.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CJunctionCases : ClassState<CJunctionCases> {
    static constexpr int ALWAYS = 0;
    static constexpr int PREDICATE_MASK = 0x7F;
    static constexpr int NEGATED = 0x80;
};

}  // namespace defaultpkg
