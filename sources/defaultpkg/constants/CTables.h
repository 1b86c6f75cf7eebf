// The tables of the game database, and the columns of those that several parts of the game read.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CTables : ClassState<CTables> {
    static constexpr int VIEWS = 0;
    static constexpr int COMMANDS = 1;
    static constexpr int JUNCTIONS = 2;
    static constexpr int BRANCHES = 3;
    static constexpr int TRIGGERS = 4;
    static constexpr int STRING_GROUPS = 5;
    static constexpr int OUTFIT_GROUPS = 6;
    static constexpr int SOUND_GROUPS = 7;
    static constexpr int GROUP_MASKS = 8;
    static constexpr int AI_PROFILES = 10;
    static constexpr int CARS = 11;
    static constexpr int TRACKS = 12;
    static constexpr int SHOP_ITEMS = 13;
    static constexpr int WEAPONS = 14;
    static constexpr int COUNT = 15;

    // The columns of TRACKS. Prizes and limits run gold, silver, bronze; limits are seconds.
    static constexpr int TRACK_MODE = 0;
    static constexpr int TRACK_PRIZE_GOLD = 1;
    static constexpr int TRACK_LIMIT_GOLD = 4;
    static constexpr int TRACK_THEME = 7;  ///< also the track's bit in the unlocked tracks
    static constexpr int TRACK_LEVEL = 8;
    static constexpr int TRACK_SKILL = 9;

    // The columns of SHOP_ITEMS.
    static constexpr int ITEM_PRICE = 0;
    static constexpr int ITEM_UNLOCK_LEVEL = 1;
};

}  // namespace defaultpkg
