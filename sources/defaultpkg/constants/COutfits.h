// The game's sprites. A name that stands for a run of ids says what to add to it.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct COutfits : ClassState<COutfits> {
    // Menus.
    static constexpr int ARROW_ALT = 0;  ///< + left, right, up, down
    static constexpr int ARROW_UP = 4;
    static constexpr int ARROW_DOWN = 5;
    static constexpr int ARROW_LEFT = 6;
    static constexpr int ARROW_RIGHT = 7;
    static constexpr int ARROW_BACK = 9;
    static constexpr int ARROW_BUTTON = 10;
    static constexpr int BUBBLE_OVERLAY = 11;
    static constexpr int MENU_PATTERN = 84;  ///< + 0 to 2
    static constexpr int ROW_PLATE = 87;
    static constexpr int ROW_SELECTED = 88;
    static constexpr int TITLE_TILE = 89;
    static constexpr int SOFT_KEY = 91;
    static constexpr int BOX_BORDER = 154;
    static constexpr int LOADING_FIGURE = 177;  ///< + 0 to 2
    static constexpr int LOADING_BASE = 180;
    static constexpr int MENU_OVERLAY = 186;
    static constexpr int STRIP_END = 188;

    // The race.
    static constexpr int BUBBLE_SMALL = 12;
    static constexpr int SPARK = 13;
    static constexpr int DIZZY = 14;
    static constexpr int TEAM_HANGER = 17;
    static constexpr int PORTRAIT = 18;  ///< + vehicle type - 1
    static constexpr int TEAM_OUT = 27;
    static constexpr int LAP_PLATE = 28;
    static constexpr int RADAR_PLATE = 30;
    static constexpr int RADAR_CAR = 31;
    static constexpr int PLACE_BADGE = 32;
    static constexpr int WEAPON_FRAME = 34;
    static constexpr int WEAPON_GLOW = 35;
    static constexpr int WEAPON_ICON = 36;
    static constexpr int BRAKE = 37;
    static constexpr int STEER = 38;
    static constexpr int PAUSE_BACK = 40;
    static constexpr int PAUSE_SIGN = 41;
    static constexpr int RETICLE = 43;
    static constexpr int SKY = 44;  ///< + theme
    static constexpr int LADDER_SMALL = 183;
    static constexpr int LADDER_LARGE = 184;
    static constexpr int PROJECTILE_ROCKET = 189;  ///< + weapon - 1
    static constexpr int LIMPET = 197;
    static constexpr int PROJECTILE_ROCKET_SMALL = 203;  ///< the same from afar
    static constexpr int SHOT_SHADOW = 217;

    // The race end and the finales.
    static constexpr int END_GROUND = 62;  ///< + theme
    static constexpr int END_PROP = 66;
    static constexpr int END_PROP_BACK = 67;
    static constexpr int END_RACER_OVER = 68;
    static constexpr int END_RACER = 69;
    static constexpr int NO_MEDAL = 70;
    static constexpr int NO_MEDAL_BACK = 71;
    static constexpr int END_SCENERY = 72;       ///< + theme
    static constexpr int END_SCENERY_BACK = 76;  ///< + theme
    static constexpr int CROWD = 80;
    static constexpr int CROWD_SHADOW = 81;
    static constexpr int TROPHY_DONE = 82;
    static constexpr int TROPHY_GOLD = 83;

    // The shop.
    static constexpr int SHOP_LOCK = 92;
    static constexpr int MONEY_BOX = 95;
    static constexpr int MONEY_DIGIT = 96;
    static constexpr int BOARD_ARROW = 97;
    static constexpr int SHOP_BOARD = 98;
    static constexpr int KEEPER = 99;
    static constexpr int KEEPER_MOUTH = 100;
    static constexpr int ROLL_TOP = 101;       ///< + 2 * (category - 1)
    static constexpr int ROLL_BOTTOM = 102;    ///< + 2 * (category - 1)
    static constexpr int ROLL_END = 109;       ///< + category - 1
    static constexpr int ITEM_STAND = 113;     ///< + category - 1
    static constexpr int CATEGORY = 117;       ///< + category - 1
    static constexpr int CATEGORY_BACK = 121;  ///< + category - 1
    static constexpr int ITEM = 125;           ///< + item
    static constexpr int SHOP_SCROLL = 152;
    static constexpr int SHOP_BACKDROP = 187;

    // The vehicle selection.
    static constexpr int VEHICLE_LOCK = 93;
    static constexpr int SELECT_TILE = 153;
    static constexpr int VEHICLE_FRAME = 156;
    static constexpr int VEHICLE_PICTURE = 157;  ///< + vehicle
    static constexpr int SELECT_TICKER = 161;
    static constexpr int NAME_PLATE = 162;  ///< + vehicle
    static constexpr int SELECT_ARROW = 166;

    // The world map and its card.
    static constexpr int MAP_SHOP = 167;
    static constexpr int MAP_TILE = 168;  ///< + theme
    static constexpr int WORLDMAP_PLAYER_ICON = 173;
    static constexpr int WORLDMAP_PLAYER_ICON_2 = 174;
    static constexpr int MEDALLION = 175;
    static constexpr int MODE_BADGE = 176;
    static constexpr int TICKER_SLOT = 181;
    static constexpr int CARD_ORNAMENT = 182;
    static constexpr int MAP_OVERLAY = 185;

    // The sheets of the bitmap fonts.
    static constexpr int GLYPHS = 218;  ///< + 0 to 4

    static constexpr int COUNT = 223;
};

}  // namespace defaultpkg
