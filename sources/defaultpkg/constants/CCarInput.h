// The bits of a car's input, the same for the player and for computer drivers.
#pragma once

namespace defaultpkg {

struct CCarInput {
    static constexpr int STEER_LEFT = 1;
    static constexpr int STEER_RIGHT = 2;
    static constexpr int BRAKE = 4;
    static constexpr int FIRE = 8;
};

}  // namespace defaultpkg
