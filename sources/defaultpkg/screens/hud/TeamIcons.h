// The drivers' portraits, which hang from the top of the screen in the order of the race.
#pragma once

#include <cstdint>

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class TeamIcons {
public:
    /// Where the leader's icon hangs.
    static constexpr int TEAMICON_HOOK_X = 140;

    /// By car: the place at which its icon hangs, or -1 before the first frame.
    static inline ArrayReference<char> _teamIconPosition;

    static void initOverlayArrays();
    static void resetTeamIcons();

    /// Each call also moves the slides and the faces on by a frame.
    static void paintTeamIcons();
    static void paintTeamIcon(int carIndex);

protected:
    static void initStatics() { releaseStatics(); }
    static void releaseStatics();

private:
    static void slideTeamIcon(int carIndex);

    /// By car: the place that its icon slides to, below a byte of frames to go; 0 at rest.
    static inline ArrayReference<std::int16_t> _teamIconRearrange;

    /// A car index above a nibble with its icon's place, from left to right.
    static inline ArrayReference<char> _teamIconDrawOrder;
};

}  // namespace defaultpkg
