// What the build compiled, as the game's own readers see it.
#include <gmock/gmock.h>

#include "defaultpkg/constants/CResourceGroups.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/framework/audio/Sounds.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/TextChecks.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "tools/bundle/Ids.h"
#include "tools/bundle/words/Texts.h"
#include "tools/drive/Driver.h"

namespace bundle {
namespace {

using namespace defaultpkg;
using rida::drive::Driver;

const Path CONTENT = RIDA_CONTENT_DIR;

class ReadBackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_driver.bootToMainMenu()); }

    static void loadEverything() {
        ResourceLoader::_resourceGroupsToLoadOld = -1;

        Strings::_prepareStringResourceLoading();
        Strings::_openStringDataStreamIfNeeded();
        while (!Strings::_loadNextString()) continue;

        Sounds::_prepareSoundResourceLoading();
        Sounds::_openSoundDataStreamIfNeeded();
        while (!Sounds::_loadNextSound()) continue;
    }

private:
    static Driver::Options options() {
        Driver::Options options;
        options.bundleFolder = RIDA_BUNDLE_DIR;
        options.renderer = rida::drive::host::Renderer::Software;
        return options;
    }

    Driver _driver{options()};
};

TEST_F(ReadBackTest, TheTuningArrivesCellForCell) {
    const Field tuning = Field::read(CONTENT / "tuning.toml");
    const std::map<std::string, int> tables = {{"drivers", CTables::AI_PROFILES},
                                               {"cars", CTables::CARS},
                                               {"weapons", CTables::WEAPONS},
                                               {"shop", CTables::SHOP_ITEMS}};

    for (const auto& [name, table] : tables) {
        int row = 0;
        for (const Field& line : tuning[name].members()) {
            int column = 0;
            for (const Field& cell : line.list()) {
                EXPECT_EQ(Database::readDatabase(table, row, column++), cell.integer(INT16_MIN, INT16_MAX))
                    << line.key();
            }
            ++row;
        }
        EXPECT_EQ(Database::getRowCount(table), row);
    }
}

TEST_F(ReadBackTest, EachLoadNeedsItsOwnMusicAndNoOther) {
    using Loads = CResourceGroups;
    using S = CSounds;
    const std::map<int, std::vector<int>> musicOfLoad = {
        {Loads::LOAD_SPLASH, {}},
        {Loads::LOAD_MENU, {S::MUSIC_MENU}},
        {Loads::LOAD_MAP, {S::MUSIC_MAP}},
        {Loads::LOAD_VEHICLES, {S::MUSIC_MAP}},
        {Loads::LOAD_SHOP, {S::MUSIC_SHOP}},
        {Loads::LOAD_FINALE, {S::MUSIC_MEDAL}},
        {Loads::LOAD_RACE | Loads::LOAD_FIRST_THEME << 2,
         {S::MUSIC_RACE + 2, S::MUSIC_MEDAL, S::MUSIC_NO_MEDAL}},
    };

    for (const auto& [load, expected] : musicOfLoad) {
        std::vector<int> needed;
        for (int music = S::MUSIC_MENU; music <= S::MUSIC_SHOP; ++music) {
            if (Database::isGroupNeeded(Database::readDatabase(CTables::SOUND_GROUPS, music, 0), load))
                needed.push_back(music);
        }
        EXPECT_EQ(needed, expected) << std::hex << load;
    }
}

TEST_F(ReadBackTest, EverySoundGetsAPlayer) {
    constexpr int FREE_ID = CSounds::LAP + 1;
    loadEverything();

    for (int sound = 0; sound <= CSounds::MUSIC_SHOP; ++sound) {
        const auto player = Sounds::getPlayer(sound);
        EXPECT_EQ(player && player->_isProperlyInitialized(), sound != FREE_ID) << sound;
    }
}

TEST_F(ReadBackTest, EveryTextArrivesAndFitsByTheGamesOwnMeasure) {
    const Ids fonts("CFonts");
    loadEverything();

    for (const auto& [id, text] : readTexts(Field::read(CONTENT / "strings.toml"))) {
        SCOPED_TRACE(text.entry.text());
        const Reference<String> loaded = Strings::getString(id);
        ASSERT_TRUE(loaded && loaded->equals(String::fromUtf8(text.entry.text())));

        const int font = fonts.ofText(text.box["font"]);
        const int width = text.box["width"].integerOr(INT16_MAX, 1, INT16_MAX);
        if (!text.box["heading"].exists()) {
            EXPECT_LE(TextMetrics::stringWidth(font, loaded), width);
        } else if (text.box["height"].exists()) {
            const int height = text.box["height"].integer(1, INT16_MAX);
            // A line that reaches the bottom edge would be turned to a next page.
            EXPECT_LT(TextMetrics::getTextHeight(width, height + 1, loaded, fonts.ofText(text.box["heading"]),
                                                 font),
                      height);
        }
    }
}

TEST_F(ReadBackTest, TheDevelopersStringCheckFindsNothing) {
    TextChecks::_checkStrings();

    ASSERT_TRUE(TextChecks::_stringCheckResult);
    EXPECT_EQ(TextChecks::_stringCheckResult->view(), u"");
}

}  // namespace
}  // namespace bundle
