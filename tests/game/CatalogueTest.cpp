// The catalogue that is shipped, on the real main menu.
#include <gmock/gmock.h>

#include <filesystem>

#include "defaultpkg/constants/CViews.h"
#include "qkads/QKads/AdsData.h"
#include "qkads/QKads/AdsFile.h"
#include "qkads/QKads/QKads.h"
#include "qkads/QKads/Storage.h"
#include "tools/drive/Driver.h"

namespace rida::testing {
namespace {

using qkads::QKAdsData;
namespace host = drive::host;

std::pair<int, int> sizeOfPicture(const char* game, int (*getPath)(const char*, char*, int*)) {
    char path[4096] = {};
    int capacity = sizeof path;
    getPath(game, path, &capacity);
    const host::Bitmap picture = host::decodePng(host::Files::read(path).value()).value();
    return {picture.width, picture.height};
}

TEST(Catalogue, TheShippedGamesScrollOpenAndLinkFromTheMainMenu) {
    drive::Driver game({.bundleFolder = RIDA_BUNDLE_DIR, .saveFolder = {}});
    ASSERT_TRUE(game.bootToMainMenu());
    game.tick(200);

    const QKAdsData shipped(qkads::QKadsGetMyAppId());
    ASSERT_GE(shipped.gameCount(), 7);
    for (int index = 0; index < shipped.gameCount(); ++index) {
        EXPECT_EQ(sizeOfPicture(shipped.getGameAppId(index), QKAdsData::getThumbFile), std::pair(82, 92));
        EXPECT_EQ(sizeOfPicture(shipped.getGameAppId(index), QKAdsData::getBillboardFile),
                  std::pair(171, 136));
    }

    // The drag is too short to reach the last game: the fling does the rest.
    game.down(0, 400, 280);
    for (const int x : {390, 330}) game.move(0, x, 280);
    game.up(0);
    game.tick(60);

    game.tap(440, 280);
    ASSERT_TRUE(game.until([] { return qkads::QKadsIsModal != 0; }, 60));
    game.tap(420, 280);
    game.tick(60);

    const std::string last = shipped.getGameAppId(shipped.gameCount() - 1);
    EXPECT_THAT(game.host().openedLinks(), ::testing::ElementsAre("https://example.com/games/" + last));
    EXPECT_EQ(game.view(), defaultpkg::CViews::MAIN_MENU);
}

TEST(Catalogue, TheShippedPackageIsWithinTheBoundsOfADownloadedOne) {
    drive::Driver game({.bundleFolder = RIDA_BUNDLE_DIR, .saveFolder = {}});
    ASSERT_TRUE(game.bootToMainMenu());

    std::filesystem::copy_file(*host::files().bundlePath("QKadsdefault.upd"),
                               qkads::documentPath(qkads::UPDATE_FILE));
    EXPECT_TRUE(qkads::QKadsExpandFile());
    EXPECT_FALSE(host::Files::exists(qkads::documentPath(qkads::UPDATE_FILE)));
}

}  // namespace
}  // namespace rida::testing
