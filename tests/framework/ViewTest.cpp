#include "defaultpkg/constants/CJunctionCases.h"
#include "defaultpkg/constants/CJunctions.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CTextBoxes.h"
#include "defaultpkg/framework/text/TextBox.h"
#include "tests/framework/FrameworkTest.h"

namespace rida::testing {
namespace {

using host::Key;
using ViewTest = FrameworkTest;

constexpr int MENU = CViews::MAIN_MENU;
constexpr int OPTIONS = CViews::OPTIONS_MENU;
constexpr int HELP = CViews::HELP_MENU;
constexpr int SHOP = CViews::SHOP;
constexpr int TAPPED = CEvents::TRIGGER_TAPPED;
constexpr int NOT = CJunctionCases::NEGATED;

std::vector<int> menuItems() {
    const auto items = Commands::_menuItems.span(0, Commands::_menuItemCount);
    return {items.begin(), items.end()};
}

TEST_F(ViewTest, AVisitRunsItsOperationsInOrderAndTriggersWaitForThePaint) {
    _bundle.setView(SHOP, {.enter = hook_enterShop,
                           .tick = hook_tickShop,
                           .exit = hook_stopGameLogic,
                           .firstPaint = hook_trackSelected});
    _bundle.setView(MENU, {.enter = hook_enterMenu});
    _bundle.on(SHOP, TAPPED, {.run = hook_shopBuyItem, .to = MENU});
    start();
    EXPECT_EQ(view(), CViews::INITIAL_WAIT);

    enter(SHOP);
    tick(2);
    EXPECT_THAT(noted().takeCalls(),
                ElementsAre("enterShop", "tickShop", "paintShop", "tickShop", "trackSelected", "paintShop"));

    ViewHandler::trigger(CEvents::TRIGGER_LOADED);
    ViewHandler::trigger(TAPPED);
    tick();
    EXPECT_THAT(noted().takeCalls(),
                ElementsAre("tickShop", "paintShop", "buyItem", "stopGame", "enterMenu"));
    EXPECT_EQ(Drawing::graphics, nullptr);

    // A view that is left unseen still has its first-paint operation.
    enter(SHOP);
    enter(MENU);
    EXPECT_THAT(noted().takeCalls(), ElementsAre("enterShop", "trackSelected", "stopGame", "enterMenu"));
}

TEST_F(ViewTest, ATimeOutFiresAfterTheFirstFramePastItAndNotInTheNextView) {
    _bundle.setView(CViews::INITIAL_WAIT, {.timeout = 100});
    _bundle.on(CViews::INITIAL_WAIT, CEvents::TRIGGER_TIMEOUT, {.to = MENU});
    _bundle.on(MENU, CEvents::TRIGGER_TIMEOUT, {.to = SHOP});
    start();

    tick(2);
    EXPECT_EQ(view(), CViews::INITIAL_WAIT);
    tick();
    EXPECT_EQ(view(), MENU);
    tick(20);
    EXPECT_EQ(view(), MENU);
}

TEST_F(ViewTest, BackLinksFormAChainThatIsCutWhereAViewComesAgain) {
    start();
    for (const int next : {MENU, OPTIONS, HELP}) enter(next);

    EXPECT_TRUE(ViewHandler::enterTarget(CTransitions::BACK));
    EXPECT_EQ(view(), OPTIONS);
    EXPECT_EQ(ViewHandler::backLinkOf(HELP), CViews::NONE);

    for (const int next : {HELP, MENU}) enter(next);
    EXPECT_EQ(ViewHandler::backLinkOf(HELP), CViews::NONE);
    EXPECT_EQ(ViewHandler::backLinkOf(OPTIONS), CViews::NONE);

    // Going back from the first view leads nowhere.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(ViewHandler::enterTarget(CTransitions::BACK));
    EXPECT_EQ(view(), CViews::INITIAL_WAIT);
}

TEST_F(ViewTest, AJunctionTakesItsFirstBranchThatHolds) {
    const int inner = _bundle.addJunction({{.when = NOT | hook_isEnoughMoney, .to = HELP}, {.to = SHOP}});
    const int outer =
        _bundle.addJunction({{.when = hook_isShopSelected, .run = hook_shopBuyItem, .to = inner},
                             {.when = hook_isEnoughMoney, .to = OPTIONS},
                             {}});
    _bundle.on(MENU, TAPPED, {.to = outer});
    start();

    const std::pair<std::set<int>, int> cases[] = {{{}, MENU},
                                                   {{hook_isEnoughMoney}, OPTIONS},
                                                   {{hook_isShopSelected}, HELP},
                                                   {{hook_isShopSelected, hook_isEnoughMoney}, SHOP}};
    for (const auto& [holding, target] : cases) {
        enter(MENU);
        noted().holding = holding;
        EXPECT_TRUE(ViewHandler::_triggerNow(TAPPED));
        EXPECT_EQ(view(), target);
        EXPECT_EQ(noted().takeCalls().size(), holding.count(hook_isShopSelected));
    }
}

TEST_F(ViewTest, SenselessTargetsLeaveTheViewAsItIs) {
    const int circle = _bundle.addJunction({{.to = CJunctions::FIRST}});
    const int deadEnd = _bundle.addJunction({{.when = NOT, .to = SHOP}});
    _bundle.on(MENU, CCommands::CAREER, {.to = CTransitions::SELECTED});
    start();

    EXPECT_TRUE(ViewHandler::enterTarget(CTransitions::SELECTED));  // there is no menu
    enter(MENU);
    for (const int target : {circle, deadEnd, deadEnd + 1, -5, 0}) {
        EXPECT_FALSE(ViewHandler::enterTarget(target)) << target;
    }
    EXPECT_TRUE(ViewHandler::enterTarget(CTransitions::SELECTED));  // the row selects itself
    EXPECT_EQ(view(), MENU);
    EXPECT_TRUE(ViewHandler::enterTarget(SHOP));
}

TEST_F(ViewTest, ATriggerWhoseOperationLeavesTheViewDropsItsTarget) {
    _bundle.on(MENU, TAPPED, {.run = hook_tickGame, .to = SHOP});
    start();
    noted().onTickGame = [] { enter(OPTIONS); };

    enter(MENU);
    EXPECT_FALSE(ViewHandler::_triggerNow(TAPPED));
    EXPECT_EQ(view(), OPTIONS);
}

TEST_F(ViewTest, CommandsFollowTheirPredicatesAndTheSelectionStaysInTheMenu) {
    using C = CCommands;
    _bundle.on(MENU, C::ABOUT, {.when = hook_isEnoughMoney});
    _bundle.on(MENU, C::EXIT, {.when = NOT | hook_isEnoughMoney});
    _bundle.setSlot(C::MORE_GAMES, C::SLOT_COUNT);
    start();

    noted().holding = {hook_isEnoughMoney};
    enter(MENU);
    EXPECT_THAT(menuItems(), ElementsAre(C::CAREER, C::OPTIONS, C::HELP, C::ABOUT));
    EXPECT_EQ(Commands::_currentCommands[C::SLOT_FIRE], C::SELECT);
    EXPECT_EQ(Commands::_currentCommands[C::SLOT_SECONDARY], C::NONE);

    ViewHandler::setSelectedIndex(3);
    noted().holding = {};
    Commands::refreshCommands();
    EXPECT_THAT(menuItems(), ElementsAre(C::CAREER, C::OPTIONS, C::HELP));
    EXPECT_EQ(Commands::_currentCommands[C::SLOT_SECONDARY], C::EXIT);
    EXPECT_EQ(Commands::getSelectedMenuItem(), C::HELP);

    Commands::removeCommand(C::OPTIONS);
    Commands::removeCommand(C::ABOUT);
    EXPECT_THAT(menuItems(), ElementsAre(C::CAREER, C::HELP));
}

TEST_F(ViewTest, KeysWorkMenusAndListsAndWhatIsLeftOverIsATrigger) {
    _bundle.setView(HELP, {.component = SmallBundle::LIST});
    _bundle.on(MENU, CCommands::SELECT, {.to = CTransitions::SELECTED});
    _bundle.on(MENU, CCommands::HELP, {.to = HELP});
    _bundle.on(HELP, -AppCanvas::LEFT, {.to = OPTIONS});
    _bundle.on(OPTIONS, CEvents::TRIGGER_KEY, {.to = HELP});
    start();
    noted().helpChapters = 3;

    enter(MENU);
    for (const Key key : {Key::Up, Key::Up, Key::Enter}) press(key);
    ASSERT_EQ(view(), HELP);

    press(Key::Up);
    EXPECT_EQ(ViewHandler::selectedHelpChapter, 2);
    press(Key::Left);
    ASSERT_EQ(view(), OPTIONS);

    noted().helpChapters = 0;
    press(Key{'5'});
    EXPECT_EQ(view(), HELP);
    EXPECT_EQ(ViewHandler::selectedHelpChapter, 0);
}

TEST_F(ViewTest, MoreTakesTheSoftKeyUntilTheLastPage) {
    constexpr int ALERT = CViews::SAVE_GAME_FAILED;
    _bundle.setView(ALERT, {.component = SmallBundle::TEXT_BOX, .textBox = 0, .text = 1});
    _bundle.setView(MENU, {.component = SmallBundle::TEXT_BOX, .textBox = 99});
    _bundle.addString(CStrings::VIEW_TEXT + 1, "1|2|3|4|5|6|7|8|9");
    _bundle.on(ALERT, CCommands::OK, {.to = MENU});
    startWithResources();
    load(1);

    constexpr int FONT = CFonts::PLATFORMSYSTEM_DARK;
    const int sixLines = 6 * TextMetrics::getFontHeight(FONT);
    TextBoxes::_textBoxes[0] = TextBoxes::createTextBox_Page();
    TextBoxes::_textBoxes[0]->_init(packRect(0, 0, 200, sixLines), FONT, FONT, CCommands::MORE);

    enter(ALERT);
    tick();
    EXPECT_EQ(Commands::_currentCommands[CCommands::SLOT_FIRE], CCommands::MORE);
    press(Key::Enter);
    EXPECT_EQ(Commands::_currentCommands[CCommands::SLOT_FIRE], CCommands::OK);
    press(Key::Enter);
    EXPECT_EQ(view(), MENU);
    EXPECT_EQ(ViewHandler::_textBox, nullptr);
}

}  // namespace
}  // namespace rida::testing
