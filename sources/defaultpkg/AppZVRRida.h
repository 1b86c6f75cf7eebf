// The game class: a table of contents. Each topic has a header of its own, which is all that its users
// include.
#pragma once

#include "defaultpkg/constants/Config.h"
#include "defaultpkg/framework/Framework.h"

namespace defaultpkg {

using GameTopics = Topics<  //
    FrameworkTopics
    // The 3D world.

    // The race.

    // The menus.

    // The race's screens.

    // The career's screens.
    >;

class AppZVRRida final : public Identified<AppZVRRida, 0x70000060, GameTopics>,
                         public ClassState<AppZVRRida> {
public:
    using ClassState<AppZVRRida>::__initialized;
    using ClassState<AppZVRRida>::__clinit;
    using ClassState<AppZVRRida>::__clfinalize;

    static void initStatics() {
        Config::__clinit();
        GameTopics::initStatics();
    }

    static void releaseStatics() { GameTopics::releaseStatics(); }
};

}  // namespace defaultpkg
