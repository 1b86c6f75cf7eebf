// The economy and the difficulty together: prize money alone pays the way to the finale.
#include <gtest/gtest.h>

#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/race/Tuning.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/RaceEnd.h"
#include "defaultpkg/screens/career/Shop.h"
#include "tools/drive/Races.h"

namespace rida::drive {
namespace {

using namespace defaultpkg;

class WholeCareer : public ::testing::Test {
protected:
    /// Buys, in the shop's order, all of a category that it will sell for the money at hand.
    static void buyAffordable(int category) {
        for (int position = 0; position < Shop::positionCount(category); ++position) {
            Shop::s_shopMode = category;
            Shop::s_currentItem = Shop::firstItemOf(category) + position;
            Shop::s_currentPrice = Shop::priceOfItem(Shop::s_currentItem);
            Shop::s_currentItemLocked = Shop::isItemLocked(Shop::s_currentItem);
            if (!game().hook_isItemAlreadyPurchased() && game().hook_isEnoughMoney())
                game().hook_shopBuyItem();
        }
    }

    /// A team is the first two vehicles.
    static bool canEnter(int track) {
        const bool isTeamRace =
            Database::readDatabase(CTables::TRACKS, track, CTables::TRACK_MODE) == CLevelSettings::MODE_TEAM;
        return MapTiles::isTrackUnlocked(track) &&
               (!isTeamRace || Career::ownsShopItem(CItem::FIRST_VEHICLE));
    }

    /// The first track that is open and has no medal, or `TRACK_COUNT`.
    static int nextTrack() {
        int track = 0;
        while (track < CLevelSettings::TRACK_COUNT &&
               (Career::trackMedals[track] != CLevelSettings::MEDAL_NONE || !canEnter(track)))
            ++track;
        return track;
    }

    void race(int track) {
        ASSERT_TRUE(loadRace(_driver, track));
        ASSERT_TRUE(finishRaceUnpainted(_driver));
    }

    void leaveResult() {
        for (int taps = 0; _driver.view() != CViews::RACE_END_ANIMATION; ++taps) {
            ASSERT_LT(taps, 300);
            _driver.tap(240, 100);
        }
        _driver.tick(15);
        _driver.key(host::Key::Enter);
    }

    Driver _driver{{.bundleFolder = RIDA_BUNDLE_DIR, .saveFolder = {}, .renderer = host::Renderer::Software}};
};

TEST_F(WholeCareer, PrizeMoneyAloneLeadsToTheFinale) {
    constexpr int MOST_RACES = 2 * CLevelSettings::TRACK_COUNT;
    ASSERT_TRUE(_driver.bootToMainMenu());
    _driver.key(host::Key::Enter);
    ASSERT_TRUE(_driver.until(CViews::TUTORIAL_MESSAGE_WORLD_MAP));
    Career::tutorialMessagesShown = -1;

    for (int races = 0; nextTrack() < CLevelSettings::TRACK_COUNT; ++races) {
        ASSERT_LT(races, MOST_RACES) << "no medal on track " << nextTrack();
        ASSERT_NO_FATAL_FAILURE(race(nextTrack()));
        for (const int category : {Shop::SHOP_TRACKS, Shop::SHOP_VEHICLES, Shop::SHOP_UPGRADES})
            buyAffordable(category);
    }

    ASSERT_NO_FATAL_FAILURE(leaveResult());
    ASSERT_TRUE(_driver.until(CViews::GAME_END_ANIMATION, 300)) << "the view is " << _driver.view();
    EXPECT_GE(Career::playerGameEndScreensShown, RaceEnd::ANIMATION_ALL_DONE);
    EXPECT_GE(Career::playerMoney, 0);
    EXPECT_FALSE(Career::cheatsUsed);
}

}  // namespace
}  // namespace rida::drive
