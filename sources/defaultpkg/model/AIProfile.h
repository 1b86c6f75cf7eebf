// The tuning of one skill level of the computer drivers.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

/// The multipliers are 16.16 factors on a car's top speed.
class AIProfile final : public Identified<AIProfile, 0x70000001>, public ClassState<AIProfile> {
public:
    int normalSpeedMultiplier = 0;
    int minShotDelay = 0;  ///< ticks
    int maxShotDelay = 0;
    int catchUpThreshold = 0;   ///< checkpoints behind the player
    int slowDownThreshold = 0;  ///< checkpoints ahead of the player
    int catchUpSpeedMultiplier = 0;
    int slowDownSpeedMultiplier = 0;

    /// Defined with the computer drivers, which can see the database.
    void loadValuesFromDb(int level);
};

}  // namespace defaultpkg
