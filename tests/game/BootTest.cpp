#include <gmock/gmock.h>

#include <sstream>

#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/audio/SoundOptions.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/model/Timing.h"
#include "tests/support/TestHost.h"
#include "tools/drive/Script.h"

namespace rida::testing {
namespace {

using namespace defaultpkg;
using drive::Driver;
using host::Key;
using ::testing::AnyOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Optional;

Driver::Options optionsFor(const std::string& saveFolder = {}) {
    Driver::Options options;
    options.bundleFolder = RIDA_BUNDLE_DIR;
    options.saveFolder = saveFolder;
    return options;
}

void choose(Driver& driver, int command) {
    for (int row = 0; row < Commands::_menuItemCount && Commands::getSelectedMenuItem() != command; ++row)
        driver.key(Key::Down);
    ASSERT_EQ(Commands::getSelectedMenuItem(), command);
    driver.key(Key::Enter);
}

/// The main menu has its buttons higher up, above the catalogue's strip.
void tapRightSoftKey(Driver& driver) {
    driver.tap(440, driver.view() == CViews::MAIN_MENU ? 205 : 298);
}

/// Turns the music down by one level in the options, and leaves them.
void lowerMusic(Driver& driver) {
    choose(driver, CCommands::OPTIONS);
    ASSERT_EQ(driver.view(), CViews::OPTIONS_MENU);
    driver.key(Key::Left);
    tapRightSoftKey(driver);
}

TEST(BootTest, TheGameComesUpThroughItsSplashScreensAndASecondStartIsTheSame) {
    struct Run {
        std::vector<int> views;
        int ticks = 0;
        host::Bitmap menu;
    };
    const CapturedLog log;

    Run runs[2];
    for (Run& run : runs) {
        Driver driver(optionsFor());
        driver.setPlayer([&run](Driver& self) {
            if (run.views.empty() || run.views.back() != self.view()) run.views.push_back(self.view());
        });
        ASSERT_TRUE(driver.bootToMainMenu());
        driver.tick(20);
        EXPECT_TRUE(AudioControl::_isAnySoundPlaying());
        run.ticks = Timing::tickNumber;
        run.menu = driver.frame();
    }

    using V = CViews;
    EXPECT_THAT(runs[0].views, ElementsAre(V::INITIAL_WAIT, V::ENTER_INITIAL_LOAD, V::ENTER_SPLASH_SCREENS,
                                           V::START_SPLASH_SHOW, V::SPLASH_SCREEN, V::SPLASH_SCREENS_SHOWN,
                                           V::LOAD_MENU_FIRST, V::INTRO, V::MAIN_MENU));
    EXPECT_EQ(runs[1].views, runs[0].views);
    EXPECT_EQ(runs[1].ticks, runs[0].ticks);
    EXPECT_TRUE(runs[1].menu.pixels == runs[0].menu.pixels);
    EXPECT_THAT(log.lines(), Each(Not(AnyOf(HasSubstr("missing from the bundle"), HasSubstr(": cut short"),
                                            HasSubstr(": damaged")))));
}

TEST(BootTest, ItCanBeSuspendedAtAnyMomentOnTheWayResumedByAPressAndThenLeftByItsExitButton) {
    Driver driver(optionsFor());
    for (int step = 0; step < 500 && driver.view() != CViews::MAIN_MENU; ++step) {
        const int ticks = Timing::tickNumber;
        driver.suspend();
        driver.tick(3);
        ASSERT_EQ(Timing::tickNumber, ticks);

        // Back in focus it stands still until the press that resumes it.
        driver.resume();
        driver.tick(3);
        ASSERT_EQ(Timing::tickNumber, ticks);
        driver.key(Key::Enter);
        if (driver.view() == CViews::SPLASH_SCREEN) driver.key(Key::Enter);
    }
    ASSERT_EQ(driver.view(), CViews::MAIN_MENU);

    driver.tick(20);
    tapRightSoftKey(driver);
    EXPECT_TRUE(driver.until([&] { return driver.hasQuit(); }));
}

TEST(BootTest, AChangedOptionIsThereInTheNextRun) {
    const host::TemporaryFolder saves;
    {
        Driver driver(optionsFor(saves.path()));
        ASSERT_TRUE(driver.bootToMainMenu());
        lowerMusic(driver);
        ASSERT_TRUE(driver.until(CViews::MAIN_MENU));
    }

    Driver driver(optionsFor(saves.path()));
    ASSERT_TRUE(driver.bootToMainMenu());
    EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), SoundOptions::DEFAULT_VOLUME_LEVEL - 1);
}

TEST(BootTest, ThePlayerIsToldOfAFailedSaveAndGoesOn) {
    Driver::Options options = optionsFor();
    options.makeFiles = [](std::string bundle, std::string saves) {
        auto files = std::make_unique<FailingFiles>(std::move(bundle), std::move(saves));
        files->failAt(FailingFiles::Step::Write);
        return files;
    };
    Driver driver(options);
    ASSERT_TRUE(driver.bootToMainMenu());

    lowerMusic(driver);
    ASSERT_TRUE(driver.until(CViews::SAVE_OPTIONS_FAILED));
    driver.key(Key::Enter);
    EXPECT_EQ(driver.view(), CViews::MAIN_MENU);
}

TEST(ScriptTest, AScriptPrintsTheStateAndStopsAtItsFirstBadLine) {
    Driver driver(optionsFor());
    std::ostringstream out;
    const auto run = [&](const std::string& text) {
        std::istringstream script(text);
        return drive::runScript(driver, script, out);
    };

    EXPECT_EQ(run("# comment\n\ndown 1 5 5\nmove 1 6 6\nup 1\ntick 1\nstate\n"), std::nullopt);
    EXPECT_THAT(out.str(), HasSubstr(R"({"view":4,"tick":1,"money":1,"medals":[0,0,)"));

    for (const std::string bad : {"jump", "tick x", "tap 1", "key nothing", "tick 1 2", "until 32 5"}) {
        out.str("");
        EXPECT_THAT(run("tick 1\n" + bad + "\nstate\n"), Optional(HasSubstr("line 2: "))) << bad;
        EXPECT_THAT(out.str(), IsEmpty());
    }
}

}  // namespace
}  // namespace rida::testing
