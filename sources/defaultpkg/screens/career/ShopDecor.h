// The shop's keeper, and the strip of paper that the goods stand on.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class ShopDecor {
public:
    /// Idle and talking leave the expression to the painter; any other mood is the keeper's frame.
    static constexpr int KEEPER_IDLE = 0;
    static constexpr int KEEPER_DISAPPOINTED = 3;
    static constexpr int KEEPER_TALKING = 6;

    /// The strip of the screen that the carousel takes.
    static constexpr int STRIP_Y = 140;
    static constexpr int STRIP_WIDTH = 479;
    static constexpr int STRIP_HEIGHT = 151;

    static void paintShopKeeper(int mood);
    static void paintPaperRoll();
};

}  // namespace defaultpkg
