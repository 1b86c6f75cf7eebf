// The game's text boxes.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CTextBoxes : ClassState<CTextBoxes> {
    static constexpr int PAGE = 0;
    static constexpr int ABOUT = 1;
    static constexpr int BANNER = 2;
    static constexpr int ALERT = 3;
    static constexpr int SHOP_BOARD = 4;
    static constexpr int COUNT = 5;
};

}  // namespace defaultpkg
