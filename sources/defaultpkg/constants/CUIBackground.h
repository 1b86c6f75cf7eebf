// What a screen can have behind it.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CUIBackground : ClassState<CUIBackground> {
    static constexpr int PLAIN = 0;
    static constexpr int MAIN_MENU = 1;
    static constexpr int MENU = 2;
    static constexpr int RACE = 3;
    static constexpr int LOADING = 4;
    static constexpr int RACE_END = 5;
};

}  // namespace defaultpkg
