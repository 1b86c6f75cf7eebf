// The HUD and the effects, painted over a real race that stands still.
#include <gmock/gmock.h>

#include <algorithm>
#include <bit>

#include "defaultpkg/constants/CColors.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/EffectSpawner.h"
#include "defaultpkg/race/Tuning.h"
#include "defaultpkg/screens/hud/BubbleOverlays.h"
#include "defaultpkg/screens/hud/CarStatus.h"
#include "defaultpkg/screens/hud/EffectPainters.h"
#include "defaultpkg/screens/hud/Hud.h"
#include "defaultpkg/screens/hud/RaceMessages.h"
#include "defaultpkg/screens/hud/Radar.h"
#include "defaultpkg/screens/hud/TeamIcons.h"
#include "defaultpkg/world/DynamicObjects.h"
#include "defaultpkg/world/Level.h"
#include "javax/microedition/lcdui/GraphicsFlusher.h"
#include "tools/drive/Races.h"

namespace rida::testing {
namespace {

using namespace defaultpkg;
using drive::Driver;

/// The pixels of a screen that was black before it was painted on.
struct Picture {
    drive::host::Bitmap bitmap;

    int count(int rgb) const {
        return static_cast<int>(std::ranges::count(bitmap.pixels, 0xFF000000u | rgb));
    }
    bool isBlank() const { return count(0) == SCREEN_WIDTH * SCREEN_HEIGHT; }
    int at(int x, int y) const { return bitmap.pixels[y * SCREEN_WIDTH + x] & 0xFFFFFF; }
};

class HudTest : public ::testing::Test {
protected:
    void start(int mode = CLevelSettings::MODE_SINGLE) {
        ASSERT_TRUE(_game.bootToMainMenu());
        Career::tutorialMessagesShown = ~0;

        int track = 0;
        while (track < CLevelSettings::TRACK_COUNT &&
               Database::readDatabase(CTables::TRACKS, track, CTables::TRACK_MODE) != mode)
            ++track;
        ASSERT_TRUE(drive::loadRace(_game, track));
        _game.tap(240, 100);
        ASSERT_TRUE(_game.until([] { return RaceSignals::_raceStartCountdownMessageTimer == 0; }));
        ASSERT_EQ(_game.view(), CViews::GAME);
        EffectSpawner::initGameEffects();
    }

    static Car& player() { return RaceState::playerCar(); }

    static Picture paint(const std::function<void()>& painter, int frames = 1) {
        const Reference<Graphics> g = javax::microedition::lcdui::GraphicsFlusher::getInstance().graphics();
        Drawing::resetElements(g);
        for (int frame = 0; frame < frames; ++frame) {
            Drawing::useItem(0);
            painter();
        }
        EXPECT_EQ(g->getClipHeight(), SCREEN_HEIGHT);
        EXPECT_EQ(g->getTranslateY(), 0);
        return {g->readPixels()};
    }

    static Picture paintEffectsAfter(int milliseconds) {
        EffectPool::s_effectClock -= milliseconds;
        return paint([] { EffectPainters::updateAndPaintEffects(Drawing::graphics); });
    }

    Driver _game{{.bundleFolder = RIDA_BUNDLE_DIR, .saveFolder = {}, .seed = 1}};
};

TEST_F(HudTest, EveryEffectShowsAndEndsWithItsLifetime) {
    struct Case {
        int kind;
        int lifetime;
    };
    constexpr Case CASES[] = {
        {CEffectKinds::SMOKE_TRAIL, 400},      {CEffectKinds::SMALL_EXPLOSION, 900},
        {CEffectKinds::LARGE_EXPLOSION, 1300}, {CEffectKinds::SPARKLE, 1000},
        {CEffectKinds::WHEEL_DUST, 600},       {CEffectKinds::NITRO_FLAME, 400},
        {CEffectKinds::ITEM_PICKUP, 1000},     {CEffectKinds::BUBBLE_STREAM, 700},
        {CEffectKinds::SONAR_RING, 700},       {CEffectKinds::MUZZLE_FLAME, 350},
    };
    ASSERT_NO_FATAL_FAILURE(start());

    for (const auto [kind, lifetime] : CASES) {
        SCOPED_TRACE(kind);
        const int slot = EffectSpawner::spawnEffect(player().body().position(), 0, kind);
        ASSERT_NE(slot, -1);
        EffectPool::effectAt(slot).param = 0;

        EXPECT_FALSE(paintEffectsAfter(200).isBlank());
        paintEffectsAfter(-5000);
        paintEffectsAfter(lifetime - 200);
        EXPECT_EQ(EffectPool::s_numEffects, 1);
        EXPECT_TRUE(paintEffectsAfter(1).isBlank());
        EXPECT_EQ(EffectPool::s_numEffects + EffectPool::s_numParticles, 0);
    }
}

TEST_F(HudTest, ALimpetArmsRidesOnACarWaitsOutAPauseAndBlowsUp) {
    ASSERT_NO_FATAL_FAILURE(start());
    const int slot = EffectSpawner::spawnEffect(player().body().position(), 0, CEffectKinds::LIMPET);
    const auto paintEffects = [] { EffectPainters::updateAndPaintEffects(Drawing::graphics); };

    paint(paintEffects, 3);
    EXPECT_EQ(player().attachedEffect, -1);
    paint(paintEffects);
    EXPECT_EQ(player().attachedEffect, slot);

    player().body().x += 5.0_fx;
    ViewHandler::_currentView = CViews::PAUSE;
    paint(paintEffects, 50);
    ViewHandler::_currentView = CViews::GAME;
    paint(paintEffects, 28);
    EXPECT_EQ(EffectPool::effectAt(slot).x, player().body().x);
    EXPECT_EQ(player().attachedEffect, slot);

    paint(paintEffects);
    EXPECT_EQ(player().attachedEffect, -1);
    EXPECT_LT(player().health, Car::FULL_HEALTH);
}

TEST_F(HudTest, TheWrongWayWarningComesLateAndLingers) {
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_TRUE(paint(RaceMessages::paintWrongwayText, 20).isBlank());

    player().body().turn(128);
    EXPECT_TRUE(paint(RaceMessages::paintWrongwayText, 10).isBlank());
    EXPECT_FALSE(paint(RaceMessages::paintWrongwayText).isBlank());

    player().body().turn(128);
    EXPECT_FALSE(paint(RaceMessages::paintWrongwayText, 11).isBlank());
    EXPECT_TRUE(paint(RaceMessages::paintWrongwayText).isBlank());

    Level::s_numCheckpointVertices = 0;
    EXPECT_TRUE(paint(RaceMessages::paintWrongwayText, 20).isBlank());
    EXPECT_FALSE(paint(Radar::paintMap).isBlank());
}

TEST_F(HudTest, IconsSlideInTwoFramesAndTheLastBarsFaceEndsWithARepair) {
    ASSERT_NO_FATAL_FAILURE(start());
    paint(TeamIcons::paintTeamIcons, 3);

    const int oldPlace = player().racePosition;
    std::swap(player().racePosition, RaceState::carAt(1).racePosition);
    paint(TeamIcons::paintTeamIcons, 2);
    EXPECT_EQ(TeamIcons::_teamIconPosition[0], oldPlace);
    paint(TeamIcons::paintTeamIcons);
    EXPECT_EQ(TeamIcons::_teamIconPosition[0], player().racePosition);
    EXPECT_EQ(TeamIcons::_teamIconPosition[1], oldPlace);

    player().healthBars = 1;
    RaceSignals::setTeamIconEmotion(0, RaceSignals::TEAMICON_EMOTION_DIRECTHIT, 5);
    paint(TeamIcons::paintTeamIcons, 4);
    EXPECT_EQ(RaceSignals::_teamEmotion[0] & 0xFF, RaceSignals::TEAMICON_EMOTION_DIRECTHIT);
    paint(TeamIcons::paintTeamIcons, 4);
    EXPECT_EQ(RaceSignals::_teamEmotion[0], 2);
    player().healthBars = 2;
    paint(TeamIcons::paintTeamIcons);
    EXPECT_EQ(RaceSignals::_teamEmotion[0], 0);
}

TEST_F(HudTest, PipsCountTheBarsAndAnOpponentBehindIsMarkedAtTheBottom) {
    ASSERT_NO_FATAL_FAILURE(start());
    player().healthBars = 2;
    const Picture health = paint([] { CarStatus::paintCarHealth(Drawing::graphics, 0, 0); });
    EXPECT_EQ(health.count(CColors::TAGTEAM_HEALTHBAR_COLOR_1), 2 * 16);

    EXPECT_FALSE(
        paint([] { CarStatus::paintConcussionAnimation(Drawing::graphics, 240, 160, 0); }).isBlank());

    const Entity& body = player().body();
    RaceState::carAt(1).body().setPosition(body.position() - Vector::polar(body.headingAngle(), 800.0_fx));
    RaceState::carAt(2).healthBars = RaceState::carAt(3).healthBars = 0;
    const Picture markers = paint(CarStatus::paintCarIndicators);
    EXPECT_EQ(markers.count(0xC4FF99), 36);
    EXPECT_TRUE(markers.at(234, 315) != 0 || markers.at(240, 315) != 0 || markers.at(246, 315) != 0);
}

TEST_F(HudTest, AnEliminatedCarShowsStarsWherePipsWere) {
    ASSERT_NO_FATAL_FAILURE(start());
    Car& rival = RaceState::carAt(1);
    const Entity& body = player().body();
    rival.body().setPosition(body.position() + Vector::polar(body.headingAngle(), 300.0_fx));
    DynamicObjects::_dynamicObjectsVisibility[rival.objectIndex] = true;

    // Cars past the line show no pips, so only what an eliminated car shows is left.
    for (int car = 0; car < RaceState::s_numActiveCars; ++car) RaceState::carAt(car).finishTick = 1;
    const auto paintBars = [] { CarStatus::paintCarHealthBars(Drawing::graphics); };
    EXPECT_TRUE(paint(paintBars).isBlank());
    rival.healthBars = 0;
    const Picture stars = paint(paintBars);
    EXPECT_FALSE(stars.isBlank());
    EXPECT_EQ(stars.count(CColors::BASIC_HEALTHBAR_COLOR_1), 0);
}

TEST_F(HudTest, TheFinishMessageNamesAKnockOutWinAndAnEliminationBelowRaceOver) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto litRowsBelowTheMiddle = [](int position) {
        RaceSignals::_raceFinishMessagePosition = position;
        const Picture message = paint(RaceMessages::paintRaceFinishedMessage);
        EXPECT_FALSE(message.isBlank()) << position;
        int lit = 0;
        for (int y = SCREEN_HEIGHT / 2; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x) lit += message.at(x, y) != 0;
        return lit;
    };
    EXPECT_EQ(litRowsBelowTheMiddle(1), 0);
    const int knockOut = litRowsBelowTheMiddle(RaceSignals::FINISH_BY_KNOCKOUT);
    const int eliminated = litRowsBelowTheMiddle(RaceSignals::FINISH_ELIMINATED);
    EXPECT_GT(knockOut, 0);
    EXPECT_GT(eliminated, 0);
    EXPECT_NE(knockOut, eliminated);
}

TEST_F(HudTest, ATimeAttackLosesOneMedalAFrameAndTheLapCounterStopsAtThree) {
    ASSERT_NO_FATAL_FAILURE(start(CLevelSettings::MODE_TIME_ATTACK));
    player().body().age = trackSetting(CTables::TRACK_LIMIT_GOLD) * 1000 / Timing::tickInterval;
    paint(Hud::paintHud);
    EXPECT_EQ(Hud::_timeAttackTargetMedal, CLevelSettings::MEDAL_GOLD);

    player().body().age = 100'000;
    player().lap = CLevelSettings::LAP_COUNT + 1;
    for (const int medal : {2, 1, 0, 0}) {
        paint(Hud::paintHud);
        EXPECT_EQ(Hud::_timeAttackTargetMedal, medal);
    }
    EXPECT_EQ(Hud::_lapCounterText->toUtf8(), "3/3");
}

// Each question is told apart by making its text a glyph that the font lacks, which paints pure red.
TEST_F(HudTest, EachWayOutOfThePausedRaceAsksItsOwnQuestion) {
    constexpr int MISSING_GLYPH = 0xFF0000;
    start();
    const Reference<String> menuQuestion = Strings::getString(CStrings::QUIT_QUESTION);
    const Reference<String> mapQuestion = Strings::getString(CStrings::QUIT_TO_MAP_QUESTION);
    ASSERT_TRUE(menuQuestion && mapQuestion);
    EXPECT_NE(menuQuestion->toUtf8(), mapQuestion->toUtf8());

    const auto redIn = [](int view) {
        ViewHandler::enterView(view, false);
        return paint([] { ViewPainting::_paintView(Drawing::graphics); }).count(MISSING_GLYPH);
    };
    const struct {
        int view;
        int question;
        int otherView;
    } WAYS_OUT[] = {
        {CViews::RACE_QUIT_TO_MENU_CONFIRM, CStrings::QUIT_QUESTION, CViews::RACE_QUIT_TO_MAP_CONFIRM},
        {CViews::RACE_QUIT_TO_MAP_CONFIRM, CStrings::QUIT_TO_MAP_QUESTION, CViews::RACE_QUIT_TO_MENU_CONFIRM},
    };
    for (const auto& way : WAYS_OUT) {
        Strings::_loadedStrings[CStrings::QUIT_QUESTION] = menuQuestion;
        Strings::_loadedStrings[CStrings::QUIT_TO_MAP_QUESTION] = mapQuestion;
        Strings::_loadedStrings[way.question] = "\u4E00"_s;
        EXPECT_GT(redIn(way.view), 0) << way.view;
        EXPECT_EQ(redIn(way.otherView), 0) << way.view;
    }
}

TEST_F(HudTest, BubblesFillTheirSlotsAndAllLeaveTheScreen) {
    ASSERT_TRUE(_game.bootToMainMenu());
    for (int attempt = 0; attempt < 40; ++attempt) BubbleOverlays::releaseBubble();
    EXPECT_EQ(EffectPool::s_numBubbles, EffectPool::BUBBLE_CAPACITY);

    const auto paintBubbles = [] { BubbleOverlays::paintBubbleOverlays(Drawing::graphics); };
    EXPECT_FALSE(paint(paintBubbles, 64).isBlank());
    EXPECT_EQ(EffectPool::s_numBubbles, std::popcount(static_cast<unsigned>(EffectPool::s_bubbleUsed)));
    paint(paintBubbles, 64);
    EXPECT_EQ(EffectPool::s_numBubbles | EffectPool::s_bubbleUsed, 0);
}

}  // namespace
}  // namespace rida::testing
