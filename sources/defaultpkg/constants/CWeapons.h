// Weapon numbers. They also name the items in crates, and what launched a physics object.
#pragma once

namespace defaultpkg {

struct CWeapons {
    static constexpr int NONE = 0;
    static constexpr int SINGLE_SHOT = 1;
    static constexpr int SPREAD_SHOT = 2;
    static constexpr int TIMED_SHOT = 3;
    static constexpr int BOUNCING_BOMB = 4;
    static constexpr int MINE = 5;
    static constexpr int HOMING_MISSILE = 6;
    static constexpr int BUBBLE_BLAST = 7;
    static constexpr int NITRO = 8;
    static constexpr int LIMPET = 9;
    static constexpr int SONAR_BOMB = 10;
    static constexpr int HOMING_SALVO = 11;
    static constexpr int HOMING_BOMB = 12;
    static constexpr int REPAIR = 13;
    static constexpr int MINI_TORPEDO = 14;
    static constexpr int BARREL_BLAST = 15;
    static constexpr int COUNT = 16;
};

}  // namespace defaultpkg
