// Which commands each view can offer. The screen flow says what they do, and when they are on offer.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/constants/CViews.h"

namespace defaultpkg {

/// By view id, a bit for each command.
inline constexpr auto VIEW_COMMAND_SETS = [] {
    using C = CCommands;
    std::array<std::uint64_t, CViews::LAST + 1> sets{};
    const auto offer = [&sets](int view, std::initializer_list<int> commands) {
        for (const int command : commands) sets[view] |= std::uint64_t{1} << command;
    };

    offer(CViews::ABOUT_VIEW, {C::BACK});
    offer(CViews::PAUSE, {C::SELECT, C::RESUME, C::TOGGLE, C::MUSIC, C::SOUNDS, C::HELP, C::RESTART,
                          C::QUIT_TO_MAP, C::QUIT_TO_MENU});
    offer(CViews::RACE_QUIT_TO_MENU_CONFIRM, {C::YES, C::NO});
    offer(CViews::VEHICLE_SELECTION, {C::SELECT, C::BACK});
    offer(CViews::WORLD_MAP, {C::SELECT, C::MENU});
    offer(CViews::TRACK_NOT_YET_AVAILABLE, {C::OK});
    offer(CViews::TRACK_SELECTION_CONFIRM, {C::YES, C::NO});
    offer(CViews::SHOP_GREETING, {C::OK});
    offer(CViews::SHOP, {C::SELECT, C::BACK});
    offer(CViews::SHOP_CATEGORY_VIEW, {C::BACK, C::INFO});
    offer(CViews::SHOP_ITEM_ALREADY_PURCHASED, {C::OK});
    offer(CViews::SHOP_NOT_ENOUGH_MONEY, {C::OK});
    offer(CViews::SHOP_ITEM_PURCHASE_CONFIRM, {C::YES, C::NO});
    offer(CViews::SHOP_ITEM_INFO, {C::OK});
    offer(CViews::TUTORIAL_MESSAGE_WORLD_MAP, {C::OK});
    offer(CViews::CONGRATULATIONS_TEXT_BOX_WORLD_MAP, {C::OK});
    offer(CViews::SPLASH_SCREEN, {C::START});
    offer(CViews::MAIN_MENU, {C::SELECT, C::CAREER, C::MORE_GAMES, C::EXIT, C::OPTIONS, C::HELP, C::ABOUT});
    offer(CViews::HELP_MENU, {C::BACK, C::READ});
    offer(CViews::HELP, {C::BACK});
    offer(CViews::GAME, {C::PAUSE});
    offer(CViews::GAME_OVER, {C::OK});
    offer(CViews::RACE_RESTART_CONFIRM, {C::YES, C::NO});
    offer(CViews::RACE_FAILED_MENU, {C::SELECT, C::RESTART, C::QUIT_TO_MAP, C::QUIT_TO_MENU});
    offer(CViews::RACE_END_ANIMATION, {C::OK});
    offer(CViews::GAME_END_ANIMATION, {C::OK});
    offer(CViews::TUTORIAL_MESSAGE, {C::OK});
    offer(CViews::OPTIONS_MENU, {C::SELECT, C::BACK, C::TOGGLE, C::MUSIC, C::SOUNDS, C::RESET_GAME});
    offer(CViews::RACE_QUIT_TO_MAP_CONFIRM, {C::YES, C::NO});
    offer(CViews::INITIALIZATION_FAILED, {C::OK});
    offer(CViews::NOT_ENOUGH_SPACE, {C::OK});
    offer(CViews::CONFIRM_RESET_GAME, {C::YES, C::NO});
    offer(CViews::OPEN_BROWSER_CONFIRM, {C::YES, C::NO});
    offer(CViews::BROWSER_MESSAGE, {C::OK});
    offer(CViews::EXIT_TO_OPEN_BROWSER_CONFIRM, {C::YES, C::NO});
    offer(CViews::SAVE_GAME_FAILED, {C::OK});
    offer(CViews::SAVE_OPTIONS_FAILED, {C::OK});
    return sets;
}();

}  // namespace defaultpkg
