// The kinds of physics object. A car's body has its vehicle type as its kind.
#pragma once

namespace defaultpkg {

struct CObjectKinds {
    static constexpr int FIRST_VEHICLE = 1;
    static constexpr int LAST_PLAYABLE_VEHICLE = 4;
    static constexpr int RIVAL_VEHICLE = 5;
    static constexpr int FIRST_OPPONENT_VEHICLE = 6;
    static constexpr int OPPONENT_VEHICLE_COUNT = 3;
    static constexpr int FINAL_RIVAL_VEHICLE = 9;
    static constexpr int LAST_VEHICLE = 9;

    // A projectile's kind is its weapon's number plus `LAST_VEHICLE`.
    static constexpr int SINGLE_SHOT = 10;
    static constexpr int SPREAD_SHOT = 11;
    static constexpr int TIMED_SHOT = 12;
    static constexpr int BOUNCING_BOMB = 13;
    static constexpr int MINE = 14;
    static constexpr int HOMING_MISSILE = 15;
    static constexpr int SALVO_MISSILE = 20;
    static constexpr int HOMING_BOMB = 21;
    static constexpr int MINI_TORPEDO = 23;
};

}  // namespace defaultpkg
