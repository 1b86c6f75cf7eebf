// The race settings that are stored with the options. `GameLogic` inherits them.
#pragma once

namespace defaultpkg {

class RaceOptions {
public:
    static inline bool s_isTouchScreenSteeringEnabled = false;
};

}  // namespace defaultpkg
