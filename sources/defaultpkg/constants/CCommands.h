// The commands that views offer on their soft keys and menu rows.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CCommands : ClassState<CCommands> {
    static constexpr int NONE = -128;
    static constexpr int OK = 0;
    static constexpr int YES = 3;
    static constexpr int NO = 4;
    static constexpr int SELECT = 6;
    static constexpr int BACK = 7;
    static constexpr int MORE = 11;
    static constexpr int PAUSE = 12;
    static constexpr int RESUME = 16;
    static constexpr int TOGGLE = 17;
    static constexpr int READ = 18;
    static constexpr int MUSIC = 21;
    static constexpr int SOUNDS = 22;
    static constexpr int CAREER = 24;
    static constexpr int MORE_GAMES = 25;
    static constexpr int EXIT = 27;
    static constexpr int OPTIONS = 29;
    static constexpr int SMALL_PRINT = 32;
    static constexpr int HELP = 34;
    static constexpr int ABOUT = 35;
    static constexpr int RESET_GAME = 38;
    static constexpr int RESTART = 39;
    static constexpr int QUIT_TO_MAP = 40;
    static constexpr int INFO = 41;
    static constexpr int MENU = 42;
    static constexpr int QUIT_TO_MENU = 43;
    static constexpr int START = 53;

    static constexpr int COUNT = 64;

    // Commands up to here take their label from the strings, later ones from the platform's texts.
    static constexpr int LAST_WITH_STRING = 44;

    // Where a command goes.
    static constexpr int SLOT_PRIMARY = 0;
    static constexpr int SLOT_SECONDARY = 1;
    static constexpr int SLOT_MENU = 2;
    static constexpr int SLOT_SECONDARY_FALLBACK = 3;
    static constexpr int SLOT_ACTION = 4;
    static constexpr int SLOT_FIRE = 5;  ///< also on the primary soft key while that is free
    static constexpr int SLOT_COUNT = 6;
};

}  // namespace defaultpkg
