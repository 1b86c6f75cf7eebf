// A career in the real game: the map, the shop, the choice of vehicles, and what follows a race.
#include <gmock/gmock.h>

#include <limits>

#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/audio/SoundOptions.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Lists.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/screens/career/Carousel.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/RaceEnd.h"
#include "defaultpkg/screens/career/Shop.h"
#include "defaultpkg/screens/career/VehicleSelection.h"
#include "defaultpkg/screens/career/WorldMap.h"
#include "defaultpkg/screens/menus/TextBoxViews.h"
#include "defaultpkg/screens/menus/Tutorial.h"
#include "tests/support/TestHost.h"
#include "tools/drive/Autopilot.h"
#include "tools/drive/Races.h"

namespace rida::testing {
namespace {

using namespace defaultpkg;
using drive::Driver;
using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;
using V = CViews;

struct Spot {
    int x, y;
};

constexpr Spot LEFT_BUTTON{41, 297};
constexpr Spot RIGHT_BUTTON{438, 297};
constexpr Spot PAUSE_BUTTON{58, 307};
constexpr Spot MIDDLE{240, 110};  ///< in every message box, and on the vehicle that is offered
constexpr Spot CURRENT_TILE{240, 200};
constexpr Spot SHOP_CENTRE{240, 215};
constexpr Spot SHOP_PREVIOUS{24, 215};
constexpr Spot SHOP_NEXT{456, 215};
constexpr Spot PREVIOUS_VEHICLE{70, 140};
constexpr Spot NEXT_VEHICLE{400, 140};

constexpr Spot mainMenuRow(int row) {
    return {240, 66 + 45 * row};
}

constexpr int FIRST_TILE = 10;
constexpr int FIRST_TRACK = 3;
constexpr int TEAM_TILE = 16;

class CareerTest : public ::testing::Test {
protected:
    /// Starts the program, or starts it again on the same saves, and touches its way to the main menu.
    void launch(int firstView = V::MAIN_MENU) {
        const auto makeFiles = [this](std::string bundle, std::string saves) {
            auto files = std::make_unique<FailingFiles>(std::move(bundle), std::move(saves));
            if (_isDiskFull) files->setFreeSpace(0);
            _files = files.get();
            return files;
        };
        _game.emplace(Driver::Options{.bundleFolder = RIDA_BUNDLE_DIR,
                                      .saveFolder = _saves.path(),
                                      .renderer = host::Renderer::Software,
                                      .makeFiles = makeFiles});
        ASSERT_TRUE(_game->until(V::SPLASH_SCREEN));
        tapUntilLeft(LEFT_BUTTON);
        ASSERT_TRUE(reaches(firstView));
    }

    /// On the first tile, as a player who has read every tutorial.
    void launchToMap() {
        ASSERT_NO_FATAL_FAILURE(launch());
        Career::tutorialMessagesShown = -1;
        ASSERT_TRUE(leads(mainMenuRow(0), V::WORLD_MAP));
    }

    void tap(Spot spot) { _game->tap(spot.x, spot.y); }

    void tapUntilLeft(Spot spot) {
        const int view = _game->view();
        for (int taps = 0; taps < 300 && _game->view() == view; ++taps) tap(spot);
    }

    /// Waits for the view and for its card to slide in, and looks for the box of a missing glyph.
    AssertionResult reaches(int view) {
        constexpr int LONGEST_LOAD = 300;
        constexpr std::uint32_t MISSING_GLYPH = 0xFFFF0000;

        if (_game->until(view, LONGEST_LOAD)) _game->tick(15);
        if (_game->view() != view) return AssertionFailure() << "the view is " << _game->view();
        if (std::ranges::count(_game->frame().pixels, MISSING_GLYPH) > 0)
            return AssertionFailure() << "a glyph is missing";
        return AssertionSuccess();
    }

    AssertionResult leads(Spot spot, int view) {
        tap(spot);
        return reaches(view);
    }

    /// Through a result and any tutorial that it brings.
    AssertionResult tapsOnTo(int view) {
        for (int taps = 0; taps < 300 && _game->view() != view; ++taps) tap(MIDDLE);
        return reaches(view);
    }

    AssertionResult pressing(host::Key key, int view) {
        _game->key(key);
        return reaches(view);
    }

    /// Picks a menu's row with the keys.
    AssertionResult choosing(int command, int view) {
        for (int row = 0; row < Commands::_menuItemCount && Commands::getSelectedMenuItem() != command; ++row)
            _game->key(host::Key::Down);
        _game->key(host::Key::Enter);
        return reaches(view);
    }

    void jumpTo(int tile) {
        const int from = WorldMap::s_currentMapElement;
        tap({CURRENT_TILE.x + MapTiles::tileX(tile) - MapTiles::tileX(from),
             CURRENT_TILE.y + MapTiles::tileY(tile) - MapTiles::tileY(from)});
        _game->tick(8);
    }

    void slide(Spot arrow, int steps = 1) {
        for (int step = 0; step < steps; ++step) {
            tap(arrow);
            _game->tick(2);
        }
    }

    void enterShop() {
        jumpTo(MapTiles::SHOP_TILE);
        ASSERT_TRUE(leads(CURRENT_TILE, V::SHOP_GREETING));
        tapUntilLeft(LEFT_BUTTON);
        ASSERT_TRUE(reaches(V::SHOP));
    }

    /// From either of the shop's carousels.
    void browseTo(int category, int item) {
        if (_game->view() == V::SHOP_CATEGORY_VIEW) tap(RIGHT_BUTTON);
        slide(SHOP_NEXT, (category - Shop::SHOP_TRACKS - Shop::s_shopCursor + 4) % 4);
        tap(SHOP_CENTRE);

        const int count = Shop::positionCount(category);
        slide(SHOP_NEXT, (item - Shop::s_currentItem + count) % count);
        ASSERT_EQ(Shop::s_currentItem, item);
    }

    void buy(int category, int item) {
        ASSERT_NO_FATAL_FAILURE(browseTo(category, item));
        ASSERT_TRUE(leads(SHOP_CENTRE, V::SHOP_ITEM_PURCHASE_CONFIRM)) << item;
        ASSERT_TRUE(leads(LEFT_BUTTON, V::SHOP_CATEGORY_VIEW));
    }

    void openVehicleSelection() {
        ASSERT_TRUE(leads(CURRENT_TILE, V::TRACK_SELECTION_CONFIRM));
        ASSERT_TRUE(leads(LEFT_BUTTON, V::VEHICLE_SELECTION));
    }

    void startRace() {
        ASSERT_NO_FATAL_FAILURE(openVehicleSelection());
        ASSERT_TRUE(leads(MIDDLE, V::GAME_INTRO_WAIT));
        ASSERT_TRUE(leads(MIDDLE, V::GAME));
    }

    /// On the first tile, with the autopilot, up to the result's last card.
    void winRace() {
        ASSERT_NO_FATAL_FAILURE(openVehicleSelection());
        ASSERT_TRUE(leads(MIDDLE, V::GAME_INTRO_WAIT));
        ASSERT_TRUE(drive::finishRaceUnpainted(*_game));
        ASSERT_EQ(GameLogic::s_lastAwardedMedal, CLevelSettings::MEDAL_GOLD);
        ASSERT_TRUE(tapsOnTo(V::RACE_END_ANIMATION));
    }

    const host::TemporaryFolder _saves;
    std::optional<Driver> _game;
    FailingFiles* _files = nullptr;
    bool _isDiskFull = false;
};

TEST_F(CareerTest, TouchesAloneWinARaceAndSpendThePrizeAndItIsAllThereInTheNextRun) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_TRUE(leads(mainMenuRow(2), V::HELP_MENU));
    ASSERT_TRUE(leads({240, 99}, V::HELP));
    ASSERT_TRUE(leads(RIGHT_BUTTON, V::HELP_MENU));
    ASSERT_TRUE(leads(RIGHT_BUTTON, V::MAIN_MENU));

    ASSERT_TRUE(leads(mainMenuRow(1), V::OPTIONS_MENU));
    tap({73, 121});  // the music's left arrow
    const int volume = SoundOptions::getMusicVolumeLevel();
    ASSERT_LT(volume, SoundOptions::DEFAULT_VOLUME_LEVEL);
    ASSERT_TRUE(leads(RIGHT_BUTTON, V::MAIN_MENU));

    tap({240, 188});  // the arrow under the rows
    ASSERT_TRUE(leads(mainMenuRow(2), V::ABOUT_VIEW));
    ASSERT_TRUE(leads(RIGHT_BUTTON, V::MAIN_MENU));
    if (Lists::firstVisibleListItem > 0) tap({240, 22});

    ASSERT_TRUE(leads(mainMenuRow(0), V::TUTORIAL_MESSAGE_WORLD_MAP));
    tapUntilLeft(LEFT_BUTTON);
    ASSERT_TRUE(reaches(V::WORLD_MAP));
    ASSERT_NO_FATAL_FAILURE(openVehicleSelection());
    ASSERT_TRUE(leads(MIDDLE, V::TUTORIAL_MESSAGE));

    drive::Autopilot::engage(*_game);
    ASSERT_TRUE(_game->until([] { return RaceState::playerCar().lap > 1; }));
    ASSERT_TRUE(_game->until(V::GAME));
    drive::Autopilot::engage(*_game, false);
    _game->tick(2);
    ASSERT_TRUE(leads(PAUSE_BUTTON, V::PAUSE));
    const int age = RaceState::playerCar().body().age;
    _game->tick(20);
    EXPECT_EQ(RaceState::playerCar().body().age, age);
    tap(RIGHT_BUTTON);
    ASSERT_EQ(_game->view(), V::GAME);

    drive::Autopilot::engage(*_game);
    ASSERT_TRUE(drive::finishRace(*_game));
    drive::Autopilot::engage(*_game, false);
    const int medal = GameLogic::s_lastAwardedMedal;
    const int purse = 1 + GameLogic::s_lastMoneyPrize;
    ASSERT_GT(medal, CLevelSettings::MEDAL_NONE);
    ASSERT_TRUE(tapsOnTo(V::RACE_END_ANIMATION));
    ASSERT_TRUE(leads(LEFT_BUTTON, V::WORLD_MAP));

    ASSERT_NO_FATAL_FAILURE(enterShop());
    constexpr int SOCK = CItem::FIRST_EXTRA + 1;
    const int change = purse - Shop::priceOfItem(SOCK);
    ASSERT_NO_FATAL_FAILURE(buy(Shop::SHOP_EXTRAS, SOCK));
    ASSERT_TRUE(leads(RIGHT_BUTTON, V::SHOP));
    ASSERT_TRUE(leads(RIGHT_BUTTON, V::WORLD_MAP));

    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_EQ(Career::playerMoney, change);
    EXPECT_EQ(Career::trackMedals[FIRST_TRACK], medal);
    EXPECT_TRUE(Career::ownsShopItem(SOCK));
    EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), volume);
    EXPECT_TRUE(leads(mainMenuRow(0), V::WORLD_MAP)) << "the tutorial is not shown again";
}

TEST_F(CareerTest, TheFigureJumpsToOpenTilesOnly) {
    constexpr int LOCKED_TILE = 13;
    ASSERT_NO_FATAL_FAILURE(launchToMap());

    jumpTo(LOCKED_TILE);
    EXPECT_EQ(WorldMap::s_currentMapElement, FIRST_TILE);
    jumpTo(TEAM_TILE);
    ASSERT_EQ(WorldMap::s_currentMapElement, TEAM_TILE);
    ASSERT_TRUE(leads(CURRENT_TILE, V::TRACK_NOT_YET_AVAILABLE)) << "a team needs two vehicles";
    ASSERT_TRUE(leads(LEFT_BUTTON, V::WORLD_MAP));

    Career::unlockedTracks = -1;
    jumpTo(LOCKED_TILE);
    EXPECT_EQ(WorldMap::s_currentMapElement, LOCKED_TILE);
    ASSERT_TRUE(leads(CURRENT_TILE, V::TRACK_SELECTION_CONFIRM));
    EXPECT_TRUE(leads(RIGHT_BUTTON, V::WORLD_MAP));
}

TEST_F(CareerTest, EachKindOfPurchaseUnlocksWhatItStandsFor) {
    constexpr int THEME = CItem::FIRST_THEME;
    constexpr int VEHICLE = CItem::FIRST_VEHICLE + 1;
    constexpr int UPGRADE = CItem::FIRST_UPGRADE + 4;  // that vehicle's first
    ASSERT_NO_FATAL_FAILURE(launchToMap());
    Career::playerMoney = 12000;
    ASSERT_NO_FATAL_FAILURE(enterShop());
    EXPECT_EQ(Shop::s_moneyGaugeReading, 9999);

    EXPECT_TRUE(Shop::isItemLocked(VEHICLE)) << "it needs a theme";
    ASSERT_NO_FATAL_FAILURE(buy(Shop::SHOP_TRACKS, THEME));
    EXPECT_TRUE(Shop::isItemLocked(UPGRADE)) << "it needs its vehicle";
    ASSERT_NO_FATAL_FAILURE(buy(Shop::SHOP_VEHICLES, VEHICLE));
    ASSERT_NO_FATAL_FAILURE(buy(Shop::SHOP_UPGRADES, UPGRADE));
    ASSERT_NO_FATAL_FAILURE(buy(Shop::SHOP_UPGRADES, CItem::FIRST_UPGRADE + 1));

    EXPECT_EQ(Career::unlockedTracks, 0b11);
    EXPECT_EQ(Career::playerShopUnlockLevel, 1);
    EXPECT_EQ(Career::unlockedVehicles, 0b101);
    EXPECT_EQ(Career::vehicleUpgrades[0], 0b10);
    EXPECT_EQ(Career::vehicleUpgrades[2], 0b01);

    int spent = 0;
    for (const int item : {THEME, VEHICLE, UPGRADE, CItem::FIRST_UPGRADE + 1})
        spent += Shop::priceOfItem(item);
    EXPECT_EQ(Career::playerMoney, 12000 - spent);
    EXPECT_TRUE(_game->until([] { return Shop::s_moneyGaugeReading == Career::playerMoney; }));
}

TEST_F(CareerTest, TheShopSellsNothingThatIsTooDearDeclinedOwnedOrLocked) {
    ASSERT_NO_FATAL_FAILURE(launchToMap());
    ASSERT_NO_FATAL_FAILURE(enterShop());
    ASSERT_NO_FATAL_FAILURE(browseTo(Shop::SHOP_TRACKS, CItem::FIRST_THEME));
    ASSERT_TRUE(leads(LEFT_BUTTON, V::SHOP_ITEM_INFO));
    tapUntilLeft(LEFT_BUTTON);

    const int price = Shop::s_currentPrice;
    Career::playerMoney = price - 1;
    ASSERT_TRUE(leads(SHOP_CENTRE, V::SHOP_NOT_ENOUGH_MONEY));
    tap(LEFT_BUTTON);

    Career::playerMoney = price;
    ASSERT_TRUE(leads(SHOP_CENTRE, V::SHOP_ITEM_PURCHASE_CONFIRM));
    tap(RIGHT_BUTTON);
    EXPECT_EQ(Career::playerMoney, price);

    ASSERT_NO_FATAL_FAILURE(buy(Shop::SHOP_TRACKS, CItem::FIRST_THEME));
    EXPECT_EQ(Career::playerMoney, 0);
    ASSERT_TRUE(leads(SHOP_CENTRE, V::SHOP_ITEM_ALREADY_PURCHASED));
    tap(LEFT_BUTTON);

    Career::playerMoney = 9000;
    slide(SHOP_PREVIOUS);
    EXPECT_EQ(Shop::s_currentItem, CItem::FIRST_THEME + 3);
    EXPECT_TRUE(leads(SHOP_CENTRE, V::SHOP_NOT_ENOUGH_MONEY)) << "it is locked";
    EXPECT_EQ(Career::unlockedTracks, 0b11);
}

TEST_F(CareerTest, ATeamIsTwoDifferentVehiclesThatThePlayerOwns) {
    const int& cursor = VehicleSelection::s_vehicleSelectionCursor;
    ASSERT_NO_FATAL_FAILURE(launchToMap());
    Career::unlockedVehicles = 0b1101;
    jumpTo(TEAM_TILE);
    ASSERT_NO_FATAL_FAILURE(openVehicleSelection());

    slide(NEXT_VEHICLE);
    tap(MIDDLE);
    EXPECT_GT(Carousel::s_lockVibrationTimer, 0);
    EXPECT_FALSE(VehicleSelection::s_firstTagTeamPlayerSelected);
    ASSERT_TRUE(reaches(V::VEHICLE_SELECTION));

    slide(NEXT_VEHICLE);
    ASSERT_TRUE(leads(MIDDLE, V::VEHICLE_SELECTION));
    EXPECT_EQ(cursor, 0) << "the first other one is offered";
    ASSERT_TRUE(leads(RIGHT_BUTTON, V::VEHICLE_SELECTION));
    EXPECT_EQ(cursor, 2) << "going back undoes the first pick";

    tap(MIDDLE);
    tap(PREVIOUS_VEHICLE);
    tap(PREVIOUS_VEHICLE);
    _game->tick(8);
    EXPECT_EQ(cursor, 1) << "a tap during a slide is kept, and the first pick is passed over";
    slide(NEXT_VEHICLE);
    ASSERT_TRUE(leads(MIDDLE, V::GAME_INTRO_WAIT));
    EXPECT_THAT((std::array<int, 2>{RaceState::competitorVehicles[0], RaceState::competitorVehicles[1]}),
                ::testing::UnorderedElementsAre(3, 4));
}

TEST_F(CareerTest, ALostRacePaysNothingAndCanBeTriedAgainOrLeft) {
    ASSERT_NO_FATAL_FAILURE(launchToMap());
    ASSERT_NO_FATAL_FAILURE(startRace());

    for (const auto& [command, view] :
         {std::pair{CCommands::RESTART, V::GAME}, {CCommands::QUIT_TO_MAP, V::WORLD_MAP}}) {
        ASSERT_TRUE(_game->until([] { return !RaceSignals::isRaceStartCountdown(); }));
        GameLogic::triggerRaceDnf();
        ASSERT_TRUE(drive::finishRace(*_game));
        ASSERT_TRUE(tapsOnTo(V::RACE_END_ANIMATION));
        ASSERT_TRUE(leads(LEFT_BUTTON, V::RACE_FAILED_MENU));
        ASSERT_TRUE(choosing(command, view));
        EXPECT_EQ(GameLogic::s_isGameInitialized, view == V::GAME);
    }
    EXPECT_EQ(Career::playerMoney, 1);
    EXPECT_EQ(Career::trackMedals[FIRST_TRACK], CLevelSettings::MEDAL_NONE);
}

// The end of a race asks for a touch or Space, and Space goes on as a touch does through the boxes and cards
// that follow: the result's, and the finale's and the congratulations after the last gold medal.
TEST_F(CareerTest, SpaceGoesOnFromTheEndOfARaceThroughTheTutorialAndCardsThatFollowIt) {
    ASSERT_NO_FATAL_FAILURE(launchToMap());
    Career::unlockedTracks = 0b11111;
    for (int track = 0; track < CLevelSettings::TRACK_COUNT; ++track)
        if (track != FIRST_TRACK) Career::trackMedals[track] = CLevelSettings::MEDAL_GOLD;
    // A tutorial in the middle of a race leaves Space to the fire button.
    Career::tutorialMessagesShown &= ~(1 << Tutorial::TUTORIAL_CONTROLS);
    ASSERT_NO_FATAL_FAILURE(startRace());
    ASSERT_TRUE(_game->until(V::TUTORIAL_MESSAGE));
    ASSERT_TRUE(pressing(host::Key::Space, V::TUTORIAL_MESSAGE));
    ASSERT_TRUE(leads(MIDDLE, V::GAME));

    ASSERT_TRUE(_game->until([] { return !RaceSignals::isRaceStartCountdown(); }));
    GameLogic::triggerRaceDnf();
    ASSERT_TRUE(drive::finishRace(*_game));
    ASSERT_TRUE(pressing(host::Key::Space, V::RACE_END_ANIMATION));
    ASSERT_TRUE(pressing(host::Key::Space, V::RACE_FAILED_MENU));
    ASSERT_TRUE(choosing(CCommands::RESTART, V::GAME));

    // The first medal's tutorial comes up over the race's last words, which still hold for it.
    Career::tutorialMessagesShown &= ~(1 << Tutorial::TUTORIAL_FIRST_MEDAL);
    ASSERT_TRUE(drive::finishRaceUnpainted(*_game));
    ASSERT_EQ(GameLogic::s_lastAwardedMedal, CLevelSettings::MEDAL_GOLD);
    ASSERT_TRUE(reaches(V::TUTORIAL_MESSAGE));
    ASSERT_TRUE(pressing(host::Key::Space, V::GAME));
    ASSERT_TRUE(pressing(host::Key::Space, V::RACE_END_ANIMATION));
    ASSERT_TRUE(pressing(host::Key::Space, V::GAME_END_ANIMATION));
    EXPECT_EQ(RaceEnd::s_currentRaceEndAnimation, RaceEnd::ANIMATION_ALL_GOLD);
    ASSERT_TRUE(pressing(host::Key::Space, V::CONGRATULATIONS_TEXT_BOX_WORLD_MAP));
    ASSERT_TRUE(pressing(host::Key::Space, V::WORLD_MAP));
}

// The race's last words ask for a touch, and each key that presses one of the race's buttons gives it. Enter
// goes on from them too, as it does from the cards that follow.
TEST_F(CareerTest, EnterAndTheKeysOfTheRacesButtonsGoOnFromTheEndOfARace) {
    ASSERT_NO_FATAL_FAILURE(launchToMap());
    ASSERT_NO_FATAL_FAILURE(startRace());

    using enum host::Key;
    for (const host::Key key : {Enter, Space, Left, Right, Down, Escape}) {
        SCOPED_TRACE(static_cast<int>(key));
        ASSERT_TRUE(_game->until([] { return !RaceSignals::isRaceStartCountdown(); }));
        GameLogic::triggerRaceDnf();
        ASSERT_TRUE(drive::finishRace(*_game));
        ASSERT_TRUE(pressing(key, V::RACE_END_ANIMATION));
        ASSERT_TRUE(leads(LEFT_BUTTON, V::RACE_FAILED_MENU));
        ASSERT_TRUE(choosing(CCommands::RESTART, V::GAME));
    }
}

TEST_F(CareerTest, ThePauseMenuAsksBeforeItGivesUpARace) {
    struct Exit {
        int command, question, goal;
    };
    constexpr Exit EXITS[] = {{CCommands::RESTART, V::RACE_RESTART_CONFIRM, V::GAME},
                              {CCommands::QUIT_TO_MAP, V::RACE_QUIT_TO_MAP_CONFIRM, V::WORLD_MAP},
                              {CCommands::QUIT_TO_MENU, V::RACE_QUIT_TO_MENU_CONFIRM, V::MAIN_MENU}};
    ASSERT_NO_FATAL_FAILURE(launchToMap());

    for (const auto& [command, question, goal] : EXITS) {
        if (_game->view() == V::WORLD_MAP) {
            ASSERT_NO_FATAL_FAILURE(startRace());
        }
        ASSERT_TRUE(leads(PAUSE_BUTTON, V::PAUSE));
        ASSERT_TRUE(choosing(command, question));
        ASSERT_TRUE(leads(RIGHT_BUTTON, V::PAUSE));
        ASSERT_TRUE(choosing(command, question));
        ASSERT_TRUE(leads(LEFT_BUTTON, goal));
    }
}

TEST_F(CareerTest, EachFinaleIsFollowedByItsCongratulationsAndIsRemembered) {
    struct Finale {
        char medal;
        int animation, text;
    };
    constexpr Finale FINALES[] = {
        {CLevelSettings::MEDAL_BRONZE, RaceEnd::ANIMATION_ALL_DONE, CStrings::CONGRATULATIONS_ALL_DONE},
        {CLevelSettings::MEDAL_GOLD, RaceEnd::ANIMATION_ALL_GOLD, CStrings::CONGRATULATIONS_ALL_GOLD}};

    for (const auto& [medal, animation, text] : FINALES) {
        ASSERT_NO_FATAL_FAILURE(launchToMap());
        ASSERT_EQ(Career::playerGameEndScreensShown, animation - 1);
        Career::unlockedTracks = 0b11111;
        for (int track = 0; track < CLevelSettings::TRACK_COUNT; ++track) Career::trackMedals[track] = medal;

        ASSERT_NO_FATAL_FAILURE(openVehicleSelection());
        ASSERT_TRUE(leads(RIGHT_BUTTON, V::GAME_END_ANIMATION));
        EXPECT_EQ(RaceEnd::s_currentRaceEndAnimation, animation);

        ASSERT_TRUE(leads(LEFT_BUTTON, V::CONGRATULATIONS_TEXT_BOX_WORLD_MAP));
        EXPECT_EQ(TextBoxViews::getViewText()->toUtf8(), Strings::getString(text)->toUtf8());
        ASSERT_TRUE(leads(MIDDLE, V::WORLD_MAP));
    }
}

// The card's title on the map is white. The finale's title font, pale yellow and outlined, stays with the
// card until a later race's result card is painted, wherever the figure stands.
TEST_F(CareerTest, TheMapsCardKeepsTheFinalesTitleFontUntilTheNextResult) {
    const auto titleIsWhite = [this] {
        constexpr std::uint32_t WHITE = 0xFFFFFFFF;
        const host::Bitmap frame = _game->frame();
        int white = 0;
        for (int y = 16; y < 40; ++y)
            for (int x = 16; x < 160; ++x) white += frame.at(x, y) == WHITE;
        return white > 0;
    };
    ASSERT_NO_FATAL_FAILURE(launchToMap());
    EXPECT_TRUE(titleIsWhite());

    Career::unlockedTracks = 0b11111;
    for (int track = 0; track < CLevelSettings::TRACK_COUNT; ++track)
        Career::trackMedals[track] = CLevelSettings::MEDAL_BRONZE;
    ASSERT_NO_FATAL_FAILURE(openVehicleSelection());
    ASSERT_TRUE(leads(RIGHT_BUTTON, V::GAME_END_ANIMATION));
    ASSERT_TRUE(leads(LEFT_BUTTON, V::CONGRATULATIONS_TEXT_BOX_WORLD_MAP));
    ASSERT_TRUE(leads(MIDDLE, V::WORLD_MAP));
    EXPECT_FALSE(titleIsWhite());
    jumpTo(TEAM_TILE);
    ASSERT_TRUE(reaches(V::WORLD_MAP));
    EXPECT_FALSE(titleIsWhite());

    jumpTo(FIRST_TILE);
    ASSERT_NO_FATAL_FAILURE(winRace());
    ASSERT_TRUE(leads(LEFT_BUTTON, V::WORLD_MAP));
    EXPECT_TRUE(titleIsWhite());
}

TEST_F(CareerTest, WhatAFailedSaveLeftUnwrittenGoesIntoTheNextOne) {
    ASSERT_NO_FATAL_FAILURE(launchToMap());
    Career::playerMoney = 777;
    _files->failAt(FailingFiles::Step::Write);

    ASSERT_NO_FATAL_FAILURE(enterShop());
    ASSERT_TRUE(leads(RIGHT_BUTTON, V::SAVE_GAME_FAILED));
    ASSERT_TRUE(leads(LEFT_BUTTON, V::WORLD_MAP));
    ASSERT_TRUE(leads(RIGHT_BUTTON, V::SAVE_GAME_FAILED));
    ASSERT_TRUE(leads(LEFT_BUTTON, V::MAIN_MENU));

    _files->failAt(FailingFiles::Step::None);
    ASSERT_TRUE(leads(mainMenuRow(0), V::WORLD_MAP));
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_EQ(Career::playerMoney, 777);
}

TEST_F(CareerTest, AFullOrReadOnlyFolderFailsTheSaveAfterARaceAndTheNextRaceIsSaved) {
    using enum FailingFiles::Step;
    struct Fault {
        const char* name;
        std::int64_t freeSpace;
        FailingFiles::Step step;
    };
    constexpr std::int64_t PLENTY = std::int64_t{1} << 40;
    constexpr Fault FAULTS[] = {
        {"full", 0, None}, {"full while writing", PLENTY, Write}, {"read-only", PLENTY, Create}};

    for (const auto& [name, freeSpace, step] : FAULTS) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(launchToMap());
        ASSERT_NO_FATAL_FAILURE(winRace());
        const int purse = Career::playerMoney;
        _files->setFreeSpace(freeSpace);
        _files->failAt(step);
        ASSERT_TRUE(leads(LEFT_BUTTON, V::SAVE_GAME_FAILED));
        ASSERT_TRUE(leads(LEFT_BUTTON, V::WORLD_MAP));

        _files->setFreeSpace(PLENTY);
        _files->failAt(None);
        ASSERT_NO_FATAL_FAILURE(winRace());
        ASSERT_GT(Career::playerMoney, purse);
        const int money = Career::playerMoney;
        ASSERT_TRUE(leads(LEFT_BUTTON, V::WORLD_MAP));

        ASSERT_NO_FATAL_FAILURE(launch());
        EXPECT_EQ(Career::playerMoney, money);
        EXPECT_EQ(Career::trackMedals[FIRST_TRACK], CLevelSettings::MEDAL_GOLD);
    }
}

TEST_F(CareerTest, APurseNearTheTopWinsUpToTheLargestIntAndIsSavedSo) {
    constexpr int MOST = std::numeric_limits<int>::max();
    ASSERT_NO_FATAL_FAILURE(launchToMap());
    Career::playerMoney = MOST - 10;
    ASSERT_NO_FATAL_FAILURE(winRace());
    EXPECT_EQ(Career::playerMoney, MOST);
    ASSERT_TRUE(leads(LEFT_BUTTON, V::WORLD_MAP));

    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_EQ(Career::playerMoney, MOST);
}

TEST_F(CareerTest, AFullDiskIsReportedAtTheStartAndTheGameGoesOn) {
    _isDiskFull = true;
    ASSERT_NO_FATAL_FAILURE(launch(V::NOT_ENOUGH_SPACE));
    EXPECT_TRUE(leads(LEFT_BUTTON, V::MAIN_MENU));
}

TEST_F(CareerTest, AResetStartsAfreshAndPutsTheFigureAtTheShop) {
    ASSERT_NO_FATAL_FAILURE(launchToMap());
    Career::playerMoney = 777;
    ASSERT_TRUE(leads(RIGHT_BUTTON, V::MAIN_MENU));
    ASSERT_TRUE(choosing(CCommands::OPTIONS, V::OPTIONS_MENU));
    ASSERT_TRUE(choosing(CCommands::RESET_GAME, V::CONFIRM_RESET_GAME));
    ASSERT_TRUE(leads(LEFT_BUTTON, V::OPTIONS_MENU));
    ASSERT_TRUE(leads(RIGHT_BUTTON, V::MAIN_MENU));

    ASSERT_TRUE(choosing(CCommands::CAREER, V::TUTORIAL_MESSAGE_WORLD_MAP));
    EXPECT_EQ(WorldMap::s_currentMapElement, MapTiles::SHOP_TILE);
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_EQ(Career::playerMoney, 1);
}

}  // namespace
}  // namespace rida::testing
