#include "defaultpkg/StaticData.h"
#include "defaultpkg/constants/CColors.h"
#include "defaultpkg/framework/application/Tickers.h"
#include "tests/framework/FrameworkTest.h"

namespace rida::testing {
namespace {

using LifecycleTest = FrameworkTest;

TEST_F(LifecycleTest, InitialisationClimbsToItsEndAndThenOnlyRepeatsItsTrigger) {
    _bundle.setView(CViews::INITIAL_WAIT, {.tick = hook_tickPlatformInitialization});
    _bundle.on(CViews::INITIAL_WAIT, CEvents::TRIGGER_PLATFORM_READY,
               {.run = hook_enterMenu, .to = CTransitions::STAY});
    _bundle.addString(7, "ready");
    start();

    std::vector<int> states;
    for (int i = 0; i < 100 && noted().calls.empty(); ++i) {
        tick();
        states.push_back(Startup::_platformInitializationState);
    }
    EXPECT_TRUE(std::ranges::is_sorted(states));
    EXPECT_EQ(states.back(), Startup::INIT_FINISHED);
    EXPECT_NE(Strings::getString(7), nullptr);

    tick(2);
    EXPECT_EQ(noted().calls.size(), 3);
    EXPECT_FALSE(ResourceLoader::isLoadRunning());
}

TEST_F(LifecycleTest, TheBlockingInitialisationRaisesNoTrigger) {
    /// Time passes whenever it is asked for, since nothing else runs meanwhile.
    struct RunningClock final : host::Clock {
        host::Microseconds now() const override { return time += host::MILLISECOND; }
        mutable host::Microseconds time = 0;
    };
    _bundle.addString(7, "ready");
    start();

    auto clock = std::exchange(_host.services().clock, std::make_unique<RunningClock>());
    game().runThread_Initialization();
    _host.services().clock = std::move(clock);

    EXPECT_TRUE(Startup::_platformInitialized);
    EXPECT_NE(Strings::getString(7), nullptr);
    EXPECT_EQ(ViewHandler::_lastTrigger, CEvents::NONE);
}

TEST_F(LifecycleTest, SuspendingStopsTicksTimeAndInputUntilAPressOnTheShownGame) {
    _bundle.setView(CViews::SHOP, {.tick = hook_tickShop});
    start();
    enter(CViews::SHOP);
    _application.touchChanged(host::TouchPhase::Began, 1, 10, 10);
    tick(5);
    noted().takeCalls();

    _application.applicationWillResignActive();
    game().startApp();
    Keys::_keyPressed(AppCanvas::KEY_LEFT);
    tick(100);
    EXPECT_THAT(noted().takeCalls(), ElementsAre("paintShop"));
    EXPECT_EQ(Keys::_actions, 0);

    // Shown again, it waits behind its curtain; keys other than the fire key are swallowed.
    _application.applicationDidBecomeActive();
    _host.advance(shell::Application::RESUME_DELAY_MS);
    press(host::Key::Left);
    tick(3);
    EXPECT_TRUE(Lifecycle::isApplicationSuspended());
    EXPECT_EQ(Timing::tickNumber, 5);
    EXPECT_THAT(noted().takeCalls(), IsEmpty());

    // The touch that resumes goes no further, not even its release.
    _application.touchChanged(host::TouchPhase::Began, 2, 10, 10);
    _application.touchChanged(host::TouchPhase::Ended, 2, 10, 10);
    tick(3);
    EXPECT_FALSE(Lifecycle::isApplicationSuspended());
    EXPECT_EQ(Timing::tickNumber, 8);
    EXPECT_EQ(Timing::getGlobalTime(), 8 * Timing::tickInterval);
    EXPECT_EQ(Pointers::getPointerCount(), 0);
}

TEST_F(LifecycleTest, TheFirstShowStartsTheGameAndALaterOneLeavesItBehindTheCurtainUntilAPress) {
    start();
    tick(2);
    EXPECT_EQ(Timing::tickNumber, 2);

    const auto comeBack = [this] {
        _application.applicationWillResignActive();
        _application.applicationDidBecomeActive();
        _host.advance(shell::Application::RESUME_DELAY_MS);
        tick(2);
    };
    comeBack();
    EXPECT_EQ(Timing::tickNumber, 2);
    _application.keyChanged(host::Key::Enter, true);
    _application.keyChanged(host::Key::Enter, false);
    tick(2);
    EXPECT_EQ(Timing::tickNumber, 4);
    EXPECT_EQ(Keys::_actions, 0);
}

TEST_F(LifecycleTest, ASuspendedGameIsRepaintedWhileANewSizeSettles) {
    start();
    enter(CViews::SHOP);
    game().pauseApp();
    Lifecycle::appCanvas->sizeChanged(320, 480);
    noted().takeCalls();

    std::vector<std::size_t> paints;
    for (const int wait : {1800, 1, 398, 1, 1}) {
        _host.advance(wait);
        makeReference<RepaintTicker>()->run();
        paints.push_back(noted().takeCalls().size());
    }
    EXPECT_THAT(paints, ElementsAre(0, 1, 1, 0, 0));
}

TEST_F(LifecycleTest, ExitingInsideAFrameFinishesItAndTheNextStartIsClean) {
    _bundle.setView(CViews::SHOP, {.exit = hook_stopGameLogic, .timeout = 1});
    _bundle.on(CViews::SHOP, CEvents::TRIGGER_TIMEOUT, {.to = CTransitions::EXIT});
    start();
    Career::playerMoney = 500;
    enter(CViews::SHOP);

    tick(10);
    EXPECT_TRUE(_host.runLoop().isQuitRequested());
    EXPECT_THAT(noted().calls, ElementsAre("paintShop"));

    _application.applicationWillTerminate();
    EXPECT_EQ(GameServices::Instance, nullptr);
    EXPECT_EQ(Config::PROJECT_NAME, nullptr);
    EXPECT_EQ(CColors::RACE_END_PAPER_COLORS_DARK, nullptr);

    restart();
    tick();
    EXPECT_EQ(view(), CViews::INITIAL_WAIT);
    EXPECT_EQ(Timing::tickNumber, 1);
    EXPECT_EQ(Career::playerMoney, 1);

    Career::playerMoney = 500;
    StaticData::__clinit();
    EXPECT_EQ(Career::playerMoney, 500);
}

TEST_F(LifecycleTest, TheGameDoesNotStartWithoutItsTables) {
    EXPECT_EXIT(start({"/dbmeta"}), ::testing::ExitedWithCode(EXIT_FAILURE), "");
    EXPECT_EXIT(start({"/db"}), ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

TEST_F(LifecycleTest, TheGameAnswersForItselfAndEachInterface) {
    start();
    const auto app = makeReference<AppZVRRida>();

    for (const int id : {0x70000060, 0x70000010, 0x70000040, 0x7000002F, 0x70000070, 0x70000035, 0x70000024,
                         0x7000003A, 0x70000027, 0x7000005E, 0x70000022, 0x70000052, 0x70000005, 0x7000000E,
                         0x7000001E, 0x7000002C, 0x7000004F, 1}) {
        EXPECT_TRUE(app->instanceOf(id)) << id;
        EXPECT_NE(app->queryInterface(id), nullptr) << id;
    }
    EXPECT_EQ(app->queryInterface(0x7000004F), static_cast<IViewHandlerHooks*>(app.get()));
    EXPECT_FALSE(app->instanceOf(0x70000063));
    EXPECT_EQ(app->queryInterface(0x70000063), nullptr);
}

TEST_F(LifecycleTest, TheLinkIsOpenedOnlyWhenThereIsOne) {
    start();
    game().hook_tryOpenBrowser();
    EXPECT_FALSE(game().hook_canOpenBrowser());

    Browser::browserUrl = "https://example.org/"_s;
    game().hook_tryOpenBrowser();
    EXPECT_THAT(_host.openedLinks(), ElementsAre("https://example.org/"));
}

TEST_F(LifecycleTest, TheOnlyLanguageIsEnglishAndAChangeWouldReloadEverything) {
    start();
    EXPECT_EQ(game().getLanguageCode()->toUtf8(), "en");
    EXPECT_EQ(game().getListItemCount_Language(), 1);
    EXPECT_EQ(game().getListItemLabel_Language(0)->toUtf8(), "English");
    EXPECT_FALSE(game().getListItemLabel_Language(1));

    ViewHandler::setSelectedIndex(2);
    game().hook_prepareLanguageMenu();
    EXPECT_EQ(ViewHandler::getSelectedIndex(), 0);

    ResourceLoader::_forceTicker = false;
    game().hook_prepareLanguageChange();
    EXPECT_TRUE(ResourceLoader::_forceTicker);
}

}  // namespace
}  // namespace rida::testing
