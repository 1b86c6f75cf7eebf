// The screens of the game.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CViews : ClassState<CViews> {
    static constexpr int NONE = 0;
    static constexpr int ABOUT_VIEW_TRANSITION = 1;
    static constexpr int ABOUT_VIEW = 2;
    static constexpr int ENTER_INITIAL_LOAD = 3;
    static constexpr int INITIAL_WAIT = 4;
    static constexpr int PAUSE = 5;
    static constexpr int RACE_QUIT_TO_MENU_CONFIRM = 6;
    static constexpr int VEHICLE_SELECTION = 7;
    static constexpr int LOAD_SIMPLE_OUTRO = 8;
    static constexpr int SIMPLE_OUTRO = 9;
    static constexpr int WORLD_MAP = 10;
    static constexpr int TRACK_NOT_YET_AVAILABLE = 11;
    static constexpr int TRACK_SELECTION_CONFIRM = 12;
    static constexpr int SHOP_GREETING = 13;
    static constexpr int SHOP = 14;
    static constexpr int SHOP_CATEGORY_VIEW = 15;
    static constexpr int SHOP_ITEM_ALREADY_PURCHASED = 16;
    static constexpr int SHOP_NOT_ENOUGH_MONEY = 17;
    static constexpr int SHOP_ITEM_PURCHASE_CONFIRM = 18;
    static constexpr int SHOP_ITEM_INFO = 19;
    static constexpr int TUTORIAL_MESSAGE_WORLD_MAP = 20;
    static constexpr int CONGRATULATIONS_TEXT_BOX_WORLD_MAP = 21;
    static constexpr int ENTER_SPLASH_SCREENS = 22;
    static constexpr int START_SPLASH_SHOW = 23;
    static constexpr int SPLASH_SCREEN = 24;
    static constexpr int SPLASH_SCREENS_SHOWN = 25;
    static constexpr int MAIN_MENU = 26;
    static constexpr int HELP_MENU = 28;
    static constexpr int HELP_SELECTED = 29;
    static constexpr int HELP = 30;
    static constexpr int GAME_INTRO_WAIT = 31;
    static constexpr int GAME = 32;
    static constexpr int GAME_OVER = 33;
    static constexpr int RACE_RESTART_CONFIRM = 34;
    static constexpr int RACE_FAILED_MENU = 35;
    static constexpr int RACE_END_ANIMATION = 36;
    static constexpr int GAME_END_ANIMATION = 37;
    static constexpr int TUTORIAL_MESSAGE = 38;
    static constexpr int LOAD_GAME_END_ANIMATION = 39;
    static constexpr int OPTIONS_MENU = 40;
    static constexpr int RACE_QUIT_TO_MAP_CONFIRM = 41;
    static constexpr int SOUND_SELECTED = 42;
    static constexpr int PAUSE_SOUND_SELECTED = 43;
    static constexpr int INTRO = 44;
    static constexpr int INITIALIZATION_FAILED = 45;
    static constexpr int NOT_ENOUGH_SPACE = 46;
    static constexpr int CONFIRM_RESET_GAME = 47;
    static constexpr int RESET_GAME = 48;
    static constexpr int LOAD_MENU_FIRST = 51;
    static constexpr int LOAD_MENU = 52;
    static constexpr int LOAD_GAME = 53;
    static constexpr int LOAD_MENU_AND_SAVE = 54;
    static constexpr int LOAD_CAREER_MODE_AND_SAVE = 55;
    static constexpr int LOAD_CAREER_MODE = 56;
    static constexpr int LOAD_SHOP = 57;
    static constexpr int LOAD_VEHICLE_SELECTION = 58;
    static constexpr int OPEN_BROWSER_CONFIRM = 59;
    static constexpr int BROWSER_MESSAGE = 60;
    static constexpr int EXIT_TO_OPEN_BROWSER_CONFIRM = 61;
    static constexpr int SAVE_OPTIONS = 62;
    static constexpr int SAVE_GAME_FAILED = 63;
    static constexpr int SAVE_OPTIONS_FAILED = 64;

    static constexpr int LAST = 64;
};

}  // namespace defaultpkg
