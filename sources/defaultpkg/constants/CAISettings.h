// The rows of the computer drivers' table, which has a column for each skill level.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

/// Speeds are thousandths of the car's top speed, delays are ticks, and thresholds are checkpoints.
struct CAISettings : ClassState<CAISettings> {
    static constexpr int NORMAL_SPEED = 0;
    static constexpr int MIN_SHOT_DELAY = 1;
    static constexpr int MAX_SHOT_DELAY = 2;
    static constexpr int CATCH_UP_THRESHOLD = 3;
    static constexpr int CATCH_UP_SPEED = 4;
    static constexpr int SLOW_DOWN_THRESHOLD = 5;
    static constexpr int SLOW_DOWN_SPEED = 6;

    /// The column of the player's team mate, whatever the track.
    static constexpr int TEAM_MATE_LEVEL = 3;
};

}  // namespace defaultpkg
