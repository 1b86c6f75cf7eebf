// Builds and releases the 3D world of a race.
#pragma once

namespace defaultpkg {

class RaceScene {
public:
    static void clean3d();

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
