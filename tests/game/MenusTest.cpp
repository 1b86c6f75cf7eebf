// The menus, worked by touch and by key in the real game.
#include <gmock/gmock.h>

#include <set>

#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/application/Persistence.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/audio/SoundOptions.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Lists.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/framework/text/TextBox.h"
#include "defaultpkg/framework/text/TextChecks.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/screens/ViewTime.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/WorldMap.h"
#include "defaultpkg/screens/menus/MenuContent.h"
#include "defaultpkg/screens/menus/TextBoxViews.h"
#include "defaultpkg/screens/menus/Tutorial.h"
#include "javax/microedition/lcdui/GraphicsFlusher.h"
#include "tools/drive/Autopilot.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Races.h"

namespace rida::testing {
namespace {

using namespace defaultpkg;
using drive::Driver;
using ::testing::HasSubstr;
using ::testing::Not;
namespace host = drive::host;

constexpr int CENTER = 240;

// Where rows are on the screen: the first one of each list, and the step to the next.
constexpr int MAIN_MENU_ROW = 66;
constexpr int OPTIONS_ROW = 121;
constexpr int HELP_ROW = 99;
constexpr int ROW = 45;

/// A line of a text as a box breaks it.
struct Line {
    int height = 0;
    bool heading = false;
    bool inked = false;  ///< it has a character to show, not only breaks, blanks and tags
};

/// The lines of a text in a box of this width with the help pages' fonts.
std::vector<Line> linesOf(const Reference<String>& text, int width) {
    std::vector<Line> lines;
    int font = -1;
    for (int start = 0; start < text->length();) {
        font = Markup::_getFontForLine(font, text, start, CFonts::MEDIUM, CFonts::SMALL);
        const int length = TextMetrics::nextLine(font, width, text, start);
        Line line{.height = TextMetrics::getFontHeight(font), .heading = font == CFonts::MEDIUM};
        bool inTag = false;
        for (int at = start; at < start + length; ++at) {
            const char16_t c = text->charAt(at);
            if (c == u'{') {
                inTag = true;
            } else if (c == u'}') {
                inTag = false;
            } else if (!inTag && c != TextBox::LINE_BREAK_CHAR && c != u' ') {
                line.inked = true;
            }
        }
        lines.push_back(line);
        start += length;
    }
    return lines;
}

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_game.bootToMainMenu()); }

    void open(int view) {
        ViewHandler::enterView(view, false);
        _game.tick();
    }

    void tapBack() { _game.tap(438, 297); }

    /// "L", "R", "D" and "E" are a press and its release of Left, Right, Down and Escape, and a space is a
    /// tick. Letters side by side fall between the same two ticks; a "+" after one holds it for a second.
    void pressKeys(std::string_view presses) {
        constexpr int HOLD_TICKS = 16;
        constexpr std::pair<char, host::Key> KEYS[] = {{'L', host::Key::Left},
                                                       {'R', host::Key::Right},
                                                       {'D', host::Key::Down},
                                                       {'E', host::Key::Escape}};
        for (std::size_t i = 0; i < presses.size(); ++i) {
            if (presses[i] == ' ') {
                _game.tick();
                continue;
            }
            const host::Key key =
                std::ranges::find(KEYS, presses[i], &std::pair<char, host::Key>::first)->second;
            _game.keyChanged(key, true);
            if (i + 1 < presses.size() && presses[i + 1] == '+') {
                _game.tick(HOLD_TICKS);
                ++i;
            }
            _game.keyChanged(key, false);
        }
        _game.tick();
    }

    static void setMusicLevel(int level) {
        SoundOptions::setMusicVolumeLevel(level);
        SoundOptions::setMusicOn(level != 0);
    }

    void swipe(int x, int y, int dx, int dy) {
        _game.down(0, x, y);
        _game.tick();
        _game.move(0, x + dx, y + dy);
        _game.tick();
        _game.up(0);
        _game.tick(2);
    }

    static std::string viewText() { return TextBoxViews::getViewText()->toUtf8(); }
    static std::string string(int id) { return Strings::getString(id)->toUtf8(); }

    static Reference<String> linesOfText(int count) {
        Reference<String> text;
        while (count-- > 0) text += "line|";
        return text;
    }

    void openMapTutorial(const Reference<String>& text) {
        Career::tutorialMessagesShown = -1;
        open(CViews::LOAD_CAREER_MODE);
        ASSERT_TRUE(_game.until(CViews::WORLD_MAP));

        Strings::_loadedStrings[CStrings::TUTORIAL] = text;
        Tutorial::showTutorialMessage(Tutorial::TUTORIAL_WORLD_MAP);
        ASSERT_TRUE(_game.until(CViews::TUTORIAL_MESSAGE_WORLD_MAP, 2));
        _game.tick();
    }

    Driver _game{{.bundleFolder = RIDA_BUNDLE_DIR, .saveFolder = {}, .renderer = host::Renderer::Software}};
};

TEST_F(MenusTest, TheLiftedMainMenuAnswersWhereItIsDrawn) {
    _game.tap(CENTER, MAIN_MENU_ROW + ROW);
    ASSERT_EQ(_game.view(), CViews::OPTIONS_MENU);
    tapBack();
    ASSERT_EQ(_game.view(), CViews::MAIN_MENU);

    _game.tap(CENTER, 188);  // the arrow under the three rows that fit
    EXPECT_EQ(Lists::firstVisibleListItem, 1);
    _game.tap(CENTER, MAIN_MENU_ROW + 2 * ROW);
    ASSERT_EQ(_game.view(), CViews::ABOUT_VIEW);
    tapBack();

    tapBack();
    EXPECT_EQ(_game.view(), CViews::MAIN_MENU) << "its buttons are higher up";
    _game.tap(438, 205);
    EXPECT_EQ(_game.view(), CViews::LOAD_SIMPLE_OUTRO);
}

TEST_F(MenusTest, ARowThatIsLeftBeforeTheReleaseIsOnlySelected) {
    swipe(CENTER, MAIN_MENU_ROW + 2 * ROW, 150, 0);
    EXPECT_EQ(_game.view(), CViews::MAIN_MENU);
    EXPECT_EQ(ViewHandler::getSelectedIndex(), 2);
}

TEST_F(MenusTest, KeysWrapRoundAMenuAndKeepTheSelectionInView) {
    _game.key(host::Key::Up);
    EXPECT_EQ(ViewHandler::getSelectedIndex(), 3);
    EXPECT_EQ(Lists::firstVisibleListItem, 1);
    EXPECT_EQ(Lists::visibleListItemCount, 3);

    _game.key(host::Key::Down);
    EXPECT_EQ(ViewHandler::getSelectedIndex(), 0);
    EXPECT_EQ(Lists::firstVisibleListItem, 0);
}

TEST_F(MenusTest, SwipesAndArrowsScrollAListNoFurtherThanItsEnds) {
    open(CViews::HELP_MENU);
    for (const int first : {1, 2, 2}) {
        swipe(30, 200, 0, -40);
        EXPECT_EQ(Lists::firstVisibleListItem, first);
    }

    _game.tap(CENTER, 50);
    EXPECT_EQ(Lists::firstVisibleListItem, 1);

    _game.tap(CENTER, HELP_ROW + 3 * ROW);
    ASSERT_EQ(_game.view(), CViews::HELP);
    EXPECT_EQ(viewText(), string(CStrings::HELP_TEXT + 4));
}

TEST_F(MenusTest, AHeldVolumeArrowRepeatsWhileItSwaysAndGoesAtTheEnd) {
    open(CViews::OPTIONS_MENU);
    _game.tap(391, OPTIONS_ROW);
    EXPECT_EQ(game().getMenuStatus(0), MenuContent::STATUS_VOLUME_ROW | 4);
    EXPECT_FALSE(MenuContent::canAdjustVolumeRight());

    _game.down(0, 73, OPTIONS_ROW);
    _game.tick(12);
    EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), 2);
    _game.tick(60);
    EXPECT_FALSE(SoundOptions::_musicOn);
    EXPECT_EQ(SoundOptions::getAmbienceVolumeLevel(), 3);
    _game.up(0);
    _game.tick(2);

    _game.tap(CENTER, OPTIONS_ROW + ROW);
    EXPECT_EQ(SoundOptions::getAmbienceVolumeLevel(), 0) << "a tap on the row itself switches it";

    tapBack();
    EXPECT_EQ(_game.view(), CViews::SAVE_OPTIONS);
}

TEST_F(MenusTest, ArrowKeysStepAVolumeOnceForEachPressAndStopWhereTheArrowsGo) {
    struct Case {
        int from;
        const char* presses;
        int level;
        int view = CViews::OPTIONS_MENU;
    };
    constexpr Case CASES[] = {
        {4, "R", 4},
        {0, "L", 0},
        {1, "RR", 3},
        {2, "LLL", 0},
        {0, "LR", 1},
        {1, "R R L", 2},
        {2, "R+", 4},     // a held key repeats as a held arrow does
        {3, "L+ L+", 0},  // and stops at the end
        {1, "RD", 2},     // the row below is left as it is
        {1, "RE", 2, CViews::SAVE_OPTIONS},
    };

    for (const auto& [from, presses, level, view] : CASES) {
        ViewHandler::_selectedMenuItemIndices[CViews::OPTIONS_MENU] = 0;
        open(CViews::OPTIONS_MENU);
        Persistence::isOptionsChanged = false;
        setMusicLevel(from);
        pressKeys(presses);
        EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), level)
            << "from " << from << " by \"" << presses << '"';
        EXPECT_EQ(_game.view(), view) << "by \"" << presses << '"';
    }
    EXPECT_EQ(SoundOptions::getAmbienceVolumeLevel(), SoundOptions::DEFAULT_VOLUME_LEVEL);
}

TEST_F(MenusTest, AHeldKeyStepsNoOtherRowAndNoViewItWasNotPressedIn) {
    constexpr int LONG_HOLD_TICKS = 20;
    const auto holdRightOnMusic = [this] {
        ViewHandler::_selectedMenuItemIndices[CViews::OPTIONS_MENU] = 0;
        open(CViews::OPTIONS_MENU);
        setMusicLevel(1);
        _game.keyChanged(host::Key::Right, true);
        _game.tick();
        ASSERT_EQ(SoundOptions::getMusicVolumeLevel(), 2);
    };

    holdRightOnMusic();
    const int sounds = SoundOptions::getAmbienceVolumeLevel();
    ViewHandler::setSelectedIndex(1);  // as a tap on the row below does
    _game.tick(LONG_HOLD_TICKS);
    EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), 2);
    EXPECT_EQ(SoundOptions::getAmbienceVolumeLevel(), sounds) << "the held key moved to another row";
    _game.keyChanged(host::Key::Right, false);

    holdRightOnMusic();
    tapBack();
    ASSERT_TRUE(_game.until(CViews::MAIN_MENU));
    ViewHandler::_selectedMenuItemIndices[CViews::OPTIONS_MENU] = 0;
    open(CViews::OPTIONS_MENU);
    _game.tick(LONG_HOLD_TICKS);
    EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), 2) << "the key held since the view was left stepped it";
    _game.keyChanged(host::Key::Right, false);
}

TEST_F(MenusTest, EscapeWorksTheRightSoftKeyButNeverQuits) {
    struct Case {
        int view;
        int next;
    };
    constexpr Case CASES[] = {
        {CViews::OPTIONS_MENU, CViews::MAIN_MENU},  // with nothing changed, there is nothing to save
        {CViews::CONFIRM_RESET_GAME, CViews::OPTIONS_MENU},
        {CViews::HELP_MENU, CViews::MAIN_MENU},
        {CViews::ABOUT_VIEW, CViews::MAIN_MENU},
        {CViews::MAIN_MENU, CViews::MAIN_MENU},  // whose right soft key quits without a question
    };

    for (const auto& [view, next] : CASES) {
        open(CViews::MAIN_MENU);
        open(view);
        _game.key(host::Key::Escape);
        _game.tick(20);
        EXPECT_EQ(_game.view(), next) << view;
        EXPECT_FALSE(_game.hasQuit());
    }

    open(CViews::OPTIONS_MENU);
    _game.key(host::Key::Right);
    _game.key(host::Key::Escape);
    EXPECT_EQ(_game.view(), CViews::SAVE_OPTIONS);
}

TEST_F(MenusTest, InARaceEscapePausesAndInThePauseItResumes) {
    ASSERT_TRUE(drive::loadRace(_game, 0));
    drive::Autopilot::engage(_game);
    ASSERT_TRUE(_game.until([] { return RaceState::playerCar().body().age > 20; }));
    drive::Autopilot::engage(_game, false);

    _game.key(host::Key::Escape);
    ASSERT_EQ(_game.view(), CViews::PAUSE);
    setMusicLevel(4);
    pressKeys("R");
    EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), 4);
    pressKeys("LL");
    EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), 2);

    _game.key(host::Key::Escape);
    EXPECT_EQ(_game.view(), CViews::GAME);
}

TEST_F(MenusTest, SwipesWrapTheAboutPagesAndTheArrowsDoNot) {
    open(CViews::ABOUT_VIEW);
    EXPECT_THAT(viewText(),
                ::testing::AllOf(HasSubstr("Rida"), Not(HasSubstr("{0}")), Not(HasSubstr("{1}"))));

    _game.tap(90, 80);
    EXPECT_EQ(ViewHandler::selectedAboutPage, 0);
    swipe(200, 285, 60, 0);
    EXPECT_EQ(viewText(), string(CStrings::ABOUT_PAGE + 2));

    _game.tap(390, 80);
    EXPECT_EQ(ViewHandler::selectedAboutPage, 2);
    _game.tap(90, 80);
    EXPECT_EQ(viewText(), string(CStrings::ABOUT_PAGE + 1));
}

TEST_F(MenusTest, ALongTextIsPagedByItsArrowsAndByMore) {
    Strings::_loadedStrings[CStrings::HELP_TEXT] = linesOfText(15);
    open(CViews::HELP);
    const Reference<TextBox> box = ViewHandler::_textBox;

    _game.tap(239, 250);
    _game.tick();
    EXPECT_TRUE(box->canScrollUp());
    EXPECT_FALSE(MenuContent::getPrimarySoftKeyLabel());

    _game.tap(239, 70);
    _game.tick();
    EXPECT_FALSE(box->canScrollUp());

    _game.tap(41, 297);
    EXPECT_FALSE(box->canScrollDown());
}

// Each page that has a next one ends on a whole line and not on a heading, and each page after the first
// shows a few lines: a page turned for one line's sake is a fragment. Empty lines in a row would show as a
// hole while the box is dragged.
TEST_F(MenusTest, EveryHelpPageEndsOnAWholeLineAndNoneIsAFragment) {
    constexpr int FEWEST_LINES = 3;
    constexpr int MOST_PAGES = 4;

    for (int chapter = 0; chapter < game().getListItemCount_HelpChapter(); ++chapter) {
        ViewHandler::selectedHelpChapter = chapter;
        open(CViews::HELP);
        const Reference<TextBox> box = ViewHandler::_textBox;
        const int height = itemD4(box->rectangle());
        const std::vector<Line> lines = linesOf(box->_getText(), itemD3(box->rectangle()));

        for (std::size_t index = 1; index < lines.size(); ++index) {
            EXPECT_TRUE(lines[index - 1].inked || lines[index].inked)
                << "chapter " << chapter << ", lines " << index - 1 << " and " << index << " are both empty";
        }

        for (int page = 0; page < MOST_PAGES; ++page) {
            int y = box->firstLineY();
            int inked = 0;
            const Line* last = nullptr;
            for (int index = box->firstVisibleLine();
                 index < box->firstVisibleLine() + box->visibleLineCount(); ++index) {
                const Line& line = lines.at(index);
                if (line.inked) {
                    EXPECT_LE(y + line.height, height)
                        << "chapter " << chapter << ", page " << page << ", line " << index << " is cut";
                    ++inked;
                    last = &line;
                }
                y += line.height;
            }
            if (page > 0) {
                EXPECT_GE(inked, FEWEST_LINES) << "chapter " << chapter << ", page " << page;
            }
            if (!box->canScrollDown()) break;

            ASSERT_NE(last, nullptr);
            EXPECT_FALSE(last->heading) << "chapter " << chapter << ", page " << page << " ends on a heading";
            box->nextPage();
        }
        EXPECT_FALSE(box->canScrollDown()) << "chapter " << chapter << " has too many pages";
    }
}

TEST_F(MenusTest, AShortTutorialGetsABoxThatFitsAndClosesOnATapInside) {
    openMapTutorial(linesOfText(2));
    const PackedRect box = TextBoxViews::lastTextBoxElement;
    EXPECT_NEAR(itemD2(box) + itemD4(box) / 2, 108, 1);
    EXPECT_LT(itemD4(box), 100);

    _game.tap(CENTER, itemD2(box) + itemD4(box));
    EXPECT_EQ(_game.view(), CViews::TUTORIAL_MESSAGE_WORLD_MAP);
    _game.tap(CENTER, itemD2(box));
    EXPECT_EQ(_game.view(), CViews::WORLD_MAP);
}

TEST_F(MenusTest, TheArrowsOfALongTutorialPageItWithoutClosingIt) {
    openMapTutorial(linesOfText(15));
    ASSERT_EQ(TextBoxViews::lastTextBoxElement, TextBoxViews::STANDARD_TEXT_BOX);

    _game.tap(239, 250);
    ASSERT_EQ(_game.view(), CViews::TUTORIAL_MESSAGE_WORLD_MAP);
    EXPECT_FALSE(ViewHandler::_textBox->canScrollDown());

    _game.tap(239, 250);
    EXPECT_EQ(_game.view(), CViews::WORLD_MAP) << "the arrow has gone";
}

TEST_F(MenusTest, OnlyTheFirstTutorialOfAGroupSaysMore) {
    for (int message = 0; message <= 10; ++message)
        Strings::_loadedStrings[CStrings::TUTORIAL + message] = ""_s + message;
    Strings::_loadedStrings[CStrings::TUTORIAL_FIRST_RACE] = "more"_s;

    const std::pair<int, const char*> shown[] = {{3, "3|more"}, {1, "1"}, {4, "4"}, {7, "5||7"}, {6, "6"}};
    for (const auto& [message, text] : shown) {
        Tutorial::showTutorialMessage(message);
        EXPECT_EQ(Tutorial::getTutorialMessageText()->toUtf8(), text);
    }
}

TEST_F(MenusTest, EachFinaleIsEarnedOnce) {
    for (int track = 0; track < 22; ++track) Career::trackMedals[track] = CLevelSettings::MEDAL_GOLD;
    EXPECT_FALSE(game().hook_allRacesDone());

    Career::trackMedals[22] = CLevelSettings::MEDAL_BRONZE;
    EXPECT_FALSE(game().hook_allRacesGold());
    EXPECT_TRUE(game().hook_allRacesDone());
    EXPECT_FALSE(game().hook_allRacesDone());

    Career::trackMedals[22] = CLevelSettings::MEDAL_GOLD;
    EXPECT_TRUE(game().hook_allRacesGold());
    EXPECT_FALSE(game().hook_allRacesGold());
    EXPECT_EQ(WorldMap::s_currentCongratulationsTextBox, WorldMap::CONGRATULATE_ALL_GOLD);
}

TEST_F(MenusTest, ATeamRaceNeedsTwoVehiclesAndTheShopIsNoTrack) {
    int teamRaces = 0;
    for (int tile = 0; tile < MapTiles::MAP_TILE_COUNT; ++tile) {
        const int mode =
            Database::readDatabase(CTables::TRACKS, MapTiles::trackOfTile(tile), CTables::TRACK_MODE);
        teamRaces += mode == CLevelSettings::MODE_TEAM;
        WorldMap::s_selectedWorldMapItem = tile;

        Career::unlockedVehicles = 0b10001;
        EXPECT_EQ(game().hook_isTrackAvailable(), mode != CLevelSettings::MODE_TEAM) << tile;
        Career::unlockedVehicles = 0b01001;
        EXPECT_TRUE(game().hook_isTrackAvailable()) << tile;
    }
    EXPECT_GT(teamRaces, 0);

    Career::track = 7;
    WorldMap::s_selectedWorldMapItem = MapTiles::SHOP_TRACK_ID;
    game().hook_trackSelected();
    EXPECT_EQ(Career::track, 7);
    EXPECT_EQ(WorldMap::s_currentMapElement, MapTiles::SHOP_TILE);
}

// No screen shows the race list, but its answers hold all the same.
TEST_F(MenusTest, TheRaceListSelectsTheLastOpenTrackAndMarksTheLockedOnes) {
    Career::unlockedTracks = 0;
    AudioControl::stopMusic(0);
    game().hook_initRaceSelectMenu();
    EXPECT_EQ(ViewHandler::selectedRaceSelectMenu, -1);
    EXPECT_EQ(AudioControl::_nextMusic, CSounds::MUSIC_MENU);

    Career::unlockedTracks = 0b1011;
    game().hook_initRaceSelectMenu();
    EXPECT_EQ(ViewHandler::selectedRaceSelectMenu, 2);

    ASSERT_EQ(game().getListItemCount_RaceSelectMenu(), 20);
    std::set<int> statuses;
    for (int track = 0; track < 20; ++track) {
        const int theme = Database::readDatabase(CTables::TRACKS, track, CTables::TRACK_THEME);
        EXPECT_EQ(game().getListItemStatus_RaceSelectMenu(track), (0b1011 >> theme & 1) != 0 ? 0 : 1)
            << track;
        statuses.insert(game().getListItemStatus_RaceSelectMenu(track));
    }
    EXPECT_EQ(statuses, (std::set{0, 1}));
    EXPECT_EQ(game().getListItemLabel_RaceSelectMenu(4)->toUtf8(), " 5");
    EXPECT_EQ(game().getTextForView_GameOver()->length(), 0);
}

TEST_F(MenusTest, AMedallionShowsTheMedalOrElseTheKindOfRace) {
    const Reference<Graphics> g = javax::microedition::lcdui::GraphicsFlusher::getInstance().graphics();
    const auto medallion = [&](int track, int medal) {
        g->setColor(0);
        g->fillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        Drawing::resetElements(g);
        WorldMap::paintTrackMedallion(g, 100, 100, 0, 32, medal, track);
        return g->readPixels().pixels;
    };

    int teamTrack = 0;
    while (Database::readDatabase(CTables::TRACKS, teamTrack, CTables::TRACK_MODE) !=
           CLevelSettings::MODE_TEAM)
        ++teamTrack;
    Career::unlockedTracks = -1;
    const std::vector<std::vector<std::uint32_t>> looks{
        medallion(0, CLevelSettings::MEDAL_NONE), medallion(teamTrack, CLevelSettings::MEDAL_NONE),
        medallion(0, CLevelSettings::MEDAL_BRONZE), medallion(0, CLevelSettings::MEDAL_SILVER),
        medallion(0, CLevelSettings::MEDAL_GOLD)};
    for (std::size_t one = 0; one < looks.size(); ++one)
        for (std::size_t other = one + 1; other < looks.size(); ++other)
            EXPECT_NE(looks[one], looks[other]) << one << " and " << other;

    Career::unlockedTracks = 0;
    EXPECT_NE(medallion(0, CLevelSettings::MEDAL_GOLD), looks[4]) << "a locked track shows no medal";
}

TEST_F(MenusTest, ALeftOverTimeOutGivesNoNegativeTime) {
    _game.tick(5);
    EXPECT_GT(viewElapsedTime(), 0);
    ViewHandler::_timeout = ViewHandler::_entryTime - 500;
    EXPECT_EQ(viewElapsedTime(), 0);
}

TEST_F(MenusTest, TheStringCheckReportsAStringThatDoesNotFitAndRestoresTheRest) {
    TextChecks::_checkStrings();
    EXPECT_EQ(TextChecks::_stringCheckResult->toUtf8(), "");
    EXPECT_FALSE(Strings::getString(CStrings::GREETING)) << "the shop's strings are released again";
    _game.tick();
    EXPECT_EQ(_game.frame().at(470, 150), 0xFF00FF00) << "all is well: the top half turns green";
    EXPECT_NE(_game.frame().at(470, 170), 0xFF00FF00);
    TextChecks::_checkStrings();
    EXPECT_FALSE(TextChecks::_stringCheckResult);

    Strings::_loadedStrings[CStrings::ABOUT_TITLE] = "\u4E00"_s;
    TextChecks::_checkStrings();
    EXPECT_EQ(TextChecks::_stringCheckResult->toUtf8(), "210=0:2");
    _game.tick();
    EXPECT_EQ(_game.frame().at(470, 310), 0xFFFF0000);
}

TEST_F(MenusTest, TheWayOutShowsTheLoadingSceneWithoutItsWord) {
    static constexpr std::uint32_t MISSING_GLYPH = 0xFFFF0000;
    Strings::_loadedStrings[CStrings::LOADING] = "\u4E00"_s;

    const Reference<Graphics> g = javax::microedition::lcdui::GraphicsFlusher::getInstance().graphics();
    const auto missingGlyphs = [&g](int view) {
        ViewHandler::enterView(view, false);
        Drawing::resetElements(g);
        ViewPainting::_paintView(g);
        return std::ranges::count(g->readPixels().pixels, MISSING_GLYPH);
    };
    EXPECT_GT(missingGlyphs(CViews::LOAD_MENU), 0) << "a load shows the word";
    EXPECT_EQ(missingGlyphs(CViews::LOAD_SIMPLE_OUTRO), 0);
}

TEST_F(MenusTest, EveryViewOverTheMenusPaintsTheWholeScreenWithAllItsGlyphs) {
    constexpr int VIEWS[] = {
        CViews::ABOUT_VIEW_TRANSITION,
        CViews::ABOUT_VIEW,
        CViews::MAIN_MENU,
        CViews::HELP_MENU,
        CViews::HELP_SELECTED,
        CViews::HELP,
        CViews::OPTIONS_MENU,
        CViews::CONFIRM_RESET_GAME,
        CViews::INITIALIZATION_FAILED,
        CViews::NOT_ENOUGH_SPACE,
        CViews::SAVE_GAME_FAILED,
        CViews::SAVE_OPTIONS_FAILED,
        CViews::OPEN_BROWSER_CONFIRM,
        CViews::BROWSER_MESSAGE,
        CViews::EXIT_TO_OPEN_BROWSER_CONFIRM,
        CViews::SAVE_OPTIONS,
        CViews::RESET_GAME,
        CViews::LOAD_MENU,
    };
    constexpr std::uint32_t MISSING_GLYPH = 0xFFFF0000;
    constexpr std::uint32_t UNPAINTED = 0xFFFF00FF;

    const Reference<Graphics> g = javax::microedition::lcdui::GraphicsFlusher::getInstance().graphics();
    for (const int view : VIEWS) {
        ViewHandler::enterView(view, false);
        Drawing::resetElements(g);
        Drawing::useItem(static_cast<int>(UNPAINTED));
        ViewPainting::_paintView(g);

        const host::Bitmap frame = g->readPixels();
        EXPECT_EQ(
            std::ranges::count(frame.pixels, MISSING_GLYPH) + std::ranges::count(frame.pixels, UNPAINTED), 0)
            << view;
        EXPECT_EQ(g->getClipHeight(), SCREEN_HEIGHT) << view;
        EXPECT_EQ(g->getTranslateY(), 0) << view;
    }
}

}  // namespace
}  // namespace rida::testing
