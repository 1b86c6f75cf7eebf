#include "defaultpkg/screens/career/RaceEnd.h"

#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/screens/ViewTime.h"
#include "defaultpkg/screens/career/RaceEndScenery.h"
#include "defaultpkg/screens/career/ToolTip.h"
#include "defaultpkg/screens/menus/MenuBackground.h"
#include "defaultpkg/world/Level.h"

namespace defaultpkg {
namespace {

using RowStyle = RaceEndScenery::RowStyle;

/// What is common to the layers of one frame.
struct Scene {
    bool isFinale;
    int medal;
    int theme;
    int time;     ///< ms
    int scroll;   ///< pixels
    int horizon;  ///< every row is placed from here
};

Scene currentScene() {
    const int time = viewElapsedTime();
    const int horizon = 3 * Drawing::ch / 5 - 16 * (Drawing::cw >> 6);
    if (RaceEnd::s_currentRaceEndAnimation != RaceEnd::ANIMATION_RACE_END)
        return {true, CLevelSettings::MEDAL_GOLD, 0, time, time >> 4, horizon};

    const int medal = GameLogic::s_lastAwardedMedal;
    return {false, medal, Level::themeArt(), time, (medal + 4) * (time >> 4) / 4, horizon};
}

void paintScenery(const Scene& scene, int spacing, int below, int ahead = 0) {
    const RowStyle style{.front = COutfits::END_SCENERY + scene.theme,
                         .back = COutfits::END_SCENERY_BACK + scene.theme,
                         .frames = 8,
                         .extra = scene.theme == 1 ? 8 : 0,
                         .spacing = spacing,
                         .count = 8};
    RaceEndScenery::paintLevelEndProp(Drawing::graphics, style, scene.horizon + below, scene.scroll + ahead,
                                      0);
}

/// Two staggered rows, which are the fuller the better the medal.
void paintOnlookers(const Scene& scene, int below, unsigned farSeed, unsigned nearSeed) {
    const int count = 4 * scene.medal + 4;
    const RowStyle crowd{COutfits::CROWD, COutfits::CROWD_SHADOW, 8, 3, 42, count};
    const RowStyle props{COutfits::END_PROP, COutfits::END_PROP_BACK, 16, 3, 42, count};
    const RowStyle& style = scene.isFinale ? crowd : props;
    const auto paintRow =
        scene.isFinale ? RaceEndScenery::paintLevelEndAnimatedCrowd : RaceEndScenery::paintLevelEndProp;

    const int y = scene.horizon + below;
    paintRow(Drawing::graphics, style, y, scene.scroll, static_cast<int>(farSeed));
    paintRow(Drawing::graphics, style, y + 32, scene.scroll + 16, static_cast<int>(nearSeed));
}

void paintRacer(const Scene& scene, int x, int y, int frame, int phase) {
    const int bob = FixedPoint::sin((scene.time >> 3) + phase, 8);
    Outfits::drawOutfit(COutfits::END_RACER, x, y + bob, frame);
    Outfits::drawOutfit(COutfits::END_RACER_OVER, x, y + bob, frame);
}

void paintParade(const Scene& scene) {
    struct Place {
        int x, frame;
    };
    constexpr Place PLACES[] = {{0, 6}, {48, 0}, {104, 3}, {136, 9}};

    const int left = Drawing::cw / 2 - 64;
    const int top = scene.horizon + left / 2;
    for (int index = 0; const auto& [x, frame] : PLACES) {
        paintRacer(scene, left + x, top + 24 * index, frame, FixedPoint::QUARTER_TURN + 64 * index);
        ++index;
    }
}

void paintTeam(const Scene& scene) {
    const int pose = scene.medal == CLevelSettings::MEDAL_GOLD ? 0 : scene.medal > 0 ? 1 : 2;
    const auto frameOf = [pose](int car) { return 3 * (RaceState::competitorVehicles[car] - 1) + pose; };

    const bool hasMate = RaceState::isTeamRace();
    const int x = Drawing::cw / 2 - (hasMate ? 32 : 0);
    const int y = scene.horizon + 16 + x / 2;

    RaceEndScenery::paintRaceEndBubbles(Drawing::graphics, y, scene.time >> 3, 2 * scene.scroll);
    paintRacer(scene, x, y, frameOf(hasMate ? 1 : 0), 0);
    if (hasMate) paintRacer(scene, x + 64, y + 32, frameOf(0), FixedPoint::QUARTER_TURN);
}

/// Each kind of race has four texts, from gold down to no medal.
int resultText() {
    const int medal = GameLogic::s_lastAwardedMedal;
    if (medal > 0 && GameLogic::s_isPlayerGrindingForMoney) return CStrings::RESULT_REPEATED;
    return CStrings::RESULT + 4 * RaceState::gameMode + CLevelSettings::MEDAL_GOLD - medal;
}

void announce(int text, int music) {
    const auto prize = ""_s + GameLogic::s_lastMoneyPrize;
    ToolTip::s_toolTipTimer = 0;
    ToolTip::setScrollerTextContent(Markup::expandTags(Strings::getString(text), {prize}),
                                    ToolTip::CARD_TICKER_WIDTH);
    AudioControl::playMusic(music);
}

}  // namespace

void RaceEnd::initRaceEndAnimation() {
    announce(resultText(),
             GameLogic::s_lastAwardedMedal > 0 ? CSounds::MUSIC_MEDAL : CSounds::MUSIC_NO_MEDAL);
}

void RaceEnd::initGameEndAnimation() {
    const bool isAllDone = s_currentRaceEndAnimation == ANIMATION_ALL_DONE;
    announce(isAllDone ? CStrings::TEXT_FINAL_MEDALS : CStrings::TEXT_ALL_GOLD, CSounds::MUSIC_MEDAL);
}

void RaceEnd::hook_tickRaceEndAnimation() {
    ToolTip::tickToolTip();
}

void RaceEnd::paintView_RaceEndAnimation() {
    s_currentRaceEndAnimation = ANIMATION_RACE_END;
    paintRaceEndAnimation();
}

void RaceEnd::paintRaceEndAnimation() {
    const Reference<Graphics>& g = Drawing::graphics;
    const Scene scene = currentScene();

    RaceEndScenery::paintLevelEndGround(g, COutfits::END_GROUND + scene.theme, scene.horizon, scene.scroll);
    paintScenery(scene, 46, -160, 300);
    paintScenery(scene, 46, -96);
    paintOnlookers(scene, -48, 0, 0xEF767336);

    if (scene.isFinale)
        paintParade(scene);
    else
        paintTeam(scene);

    paintOnlookers(scene, 96, 0xE9F34449, 0xF7BB399B);
    paintScenery(scene, 70, 208);

    if (scene.medal > 0)
        RaceEndScenery::paintRaceEndPapers(g, scene.isFinale ? 80 : 10 * scene.medal, 8);
    else
        MenuBackground::paintMenuBubbles();

    ToolTip::paintToolTip(true);
    game().paintButtons();
}

}  // namespace defaultpkg
