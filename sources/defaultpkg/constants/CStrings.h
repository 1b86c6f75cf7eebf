// The game's texts. A name that stands for a run of ids says what to add to it.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CStrings : ClassState<CStrings> {
    // Menus.
    static constexpr int ABOUT_HEADING = 0;   ///< + page
    static constexpr int ABOUT_PAGE = 3;      ///< + page
    static constexpr int COMMAND_LABEL = 8;   ///< + command
    static constexpr int HELP_CHAPTER = 163;  ///< + chapter
    static constexpr int HELP_TEXT = 169;     ///< + chapter
    static constexpr int PAUSED = 202;
    static constexpr int LOADING = 203;
    static constexpr int SAVING = 204;
    static constexpr int RESETTING = 205;
    static constexpr int RESET_TITLE = 207;
    static constexpr int HELP_TITLE = 209;
    static constexpr int ABOUT_TITLE = 210;
    static constexpr int RESET_QUESTION = 248;
    static constexpr int VOLUME_ROW = 361;
    static constexpr int VOLUME_LEVEL = 363;  ///< + level
    static constexpr int VIEW_TEXT = 367;     ///< + the text id in a view's row
    static constexpr int START_FAILED = 368;
    static constexpr int SAVE_GAME_FAILED = 369;
    static constexpr int SAVE_OPTIONS_FAILED = 370;
    static constexpr int NOT_ENOUGH_SPACE = 385;

    // The race.
    static constexpr int FIRE_HINT = 63;
    static constexpr int WRONG_WAY = 65;
    static constexpr int WON_BY_KNOCK_OUT = 69;
    static constexpr int GET_READY = 70;
    static constexpr int GO = 71;
    static constexpr int RACE_OVER = 72;
    static constexpr int ELIMINATED = 73;
    static constexpr int PICK_UP = 112;  ///< + weapon
    static constexpr int QUIT_TO_MAP_QUESTION = 252;
    static constexpr int RESTART_QUESTION = 253;
    static constexpr int RACE_FAILED = 254;
    static constexpr int QUIT_QUESTION = 255;
    static constexpr int RACE_COMPLETE = 260;
    static constexpr int TOUCH_TO_CONTINUE = 261;
    static constexpr int TOUCH_TO_START = 262;
    static constexpr int TUTORIAL = 371;  ///< + message
    static constexpr int TUTORIAL_FIRST_RACE = 388;

    // The race end and the finales.
    static constexpr int RESULT = 213;        ///< + 4 * mode + 3 - medal
    static constexpr int RESULT_TITLE = 225;  ///< + 3 - medal
    static constexpr int RESULT_REPEATED = 229;
    static constexpr int TEXT_FINAL_MEDALS = 230;
    static constexpr int TITLE_FINAL_MEDALS = 231;
    static constexpr int TEXT_ALL_GOLD = 232;
    static constexpr int TITLE_ALL_GOLD = 233;

    // The vehicle selection.
    static constexpr int VEHICLE_DESCRIPTION = 197;  ///< + vehicle
    static constexpr int VEHICLE_NAME = 256;         ///< + vehicle

    // The shop.
    static constexpr int SHOP_AFFORDABLE = 266;
    static constexpr int SHOP_TOO_DEAR = 267;
    static constexpr int SHOP_OWNED = 268;
    static constexpr int SHOP_WELCOME = 273;
    static constexpr int SHOP_CATEGORY = 274;  ///< + category - 1
    static constexpr int SHOP_BUY_QUESTION = 278;
    static constexpr int SHOP_ITEM_NOT_ENOUGH_MONEY = 279;
    static constexpr int SHOP_ITEM_LOCKED = 280;
    static constexpr int SHOP_LOCKED = 281;
    static constexpr int SHOP_ALREADY_BOUGHT = 282;
    static constexpr int ITEM_NAME = 283;         ///< + item
    static constexpr int GREETING = 310;          ///< + 0 to 22
    static constexpr int ITEM_DESCRIPTION = 334;  ///< + item

    // The world map.
    static constexpr int MODE_NAME = 389;     ///< + mode
    static constexpr int TRACK_PRIZES = 395;  ///< + mode
    static constexpr int NEEDS_TWO_VEHICLES = 398;
    static constexpr int TRACK_QUESTION = 399;
    static constexpr int CONGRATULATIONS_ALL_DONE = 400;
    static constexpr int CONGRATULATIONS_ALL_GOLD = 401;

    static constexpr int COUNT = 402;
};

}  // namespace defaultpkg
