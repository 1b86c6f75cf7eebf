#include "defaultpkg/screens/career/ToolTip.h"

#include <algorithm>

#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/RaceEnd.h"
#include "defaultpkg/screens/career/Shop.h"
#include "defaultpkg/screens/career/WorldMap.h"
#include "defaultpkg/screens/hud/CarStatus.h"

namespace defaultpkg {
namespace {

constexpr int CARD_Y = 5;
constexpr int CARD_WIDTH = 144;
constexpr int CARD_HEIGHT = 96;
constexpr int SLIDE_STEPS = ToolTip::TOOL_TIP_OPEN - ToolTip::TOOL_TIP_OPENING;

/// The weight above which the card counts as having arrived.
constexpr int FULLY_IN = 249;

constexpr int TICKER_SPEED = 2;

int trackValue(int trackId, int column) {
    return Database::readDatabase(CTables::TRACKS, trackId, column);
}

/// From 0, off the screen, to 255.
int slideWeight(int timer) {
    const int steps = timer < ToolTip::TOOL_TIP_CLOSING ? timer - ToolTip::TOOL_TIP_OPENING
                                                        : ToolTip::TOOL_TIP_CLOSING + SLIDE_STEPS - timer;
    const int share = FixedPoint::fraction(std::clamp(steps, 0, SLIDE_STEPS), SLIDE_STEPS);
    return FixedPoint::multiply(FixedPoint::multiply(share, share), 255);
}

/// Tags 0 to 2 are the time limits and 4 to 6 the prizes, each from gold to bronze.
Reference<String> describePrizes(int trackId) {
    const int mode = trackValue(trackId, CTables::TRACK_MODE);
    if (mode < CLevelSettings::MODE_SINGLE || mode > CLevelSettings::MODE_TIME_ATTACK) return ""_s;

    const auto limit = [trackId](int rank) {
        return Markup::formatTime(1000 * trackValue(trackId, CTables::TRACK_LIMIT_GOLD + rank), false);
    };
    const auto prize = [trackId](int rank) {
        return Shop::formatMoney(trackValue(trackId, CTables::TRACK_PRIZE_GOLD + rank));
    };
    return Markup::expandTags(Strings::getString(CStrings::TRACK_PRIZES + mode),
                              {limit(0), limit(1), limit(2), ""_s, prize(0), prize(1), prize(2)});
}

void paintMedalBadge(int x, int medal, int trackId) {
    if (trackId == MapTiles::SHOP_TRACK_ID) return;

    Outfits::drawOutfit(COutfits::CARD_ORNAMENT, x + 42, 62, 0);
    Outfits::drawOutfit(COutfits::CARD_ORNAMENT, x + 82, 62, 1);
    WorldMap::paintTrackMedallion(Drawing::graphics, x + CARD_WIDTH / 2, 58, 0, 0, medal, trackId);
}

void paintBadge(int x, bool raceEnd) {
    const int trackId = MapTiles::trackOfTile(WorldMap::s_currentMapElement);
    const int animation = RaceEnd::s_currentRaceEndAnimation;

    if (!raceEnd) {
        if (trackId != MapTiles::SHOP_TRACK_ID) paintMedalBadge(x, Career::trackMedals[trackId], trackId);
    } else if (animation == RaceEnd::ANIMATION_ALL_GOLD) {
        Outfits::drawOutfit(COutfits::TROPHY_GOLD, x + CARD_WIDTH / 2, 53);
    } else if (animation == RaceEnd::ANIMATION_RACE_END &&
               GameLogic::s_lastAwardedMedal != CLevelSettings::MEDAL_NONE) {
        paintMedalBadge(x, GameLogic::s_lastAwardedMedal, trackId);
    } else if (animation == RaceEnd::ANIMATION_RACE_END) {
        Outfits::drawOutfit(COutfits::NO_MEDAL_BACK, x + 8, 53);
        Outfits::drawOutfit(COutfits::NO_MEDAL, x + 8, 53);
    }
}

int titleText(bool raceEnd) {
    if (!raceEnd) {
        const int trackId = MapTiles::trackOfTile(WorldMap::s_currentMapElement);
        const int mode = trackId == MapTiles::SHOP_TRACK_ID ? 0 : trackValue(trackId, CTables::TRACK_MODE);
        return CStrings::MODE_NAME + std::clamp(mode, 0, CLevelSettings::MODE_TIME_ATTACK);
    }
    switch (RaceEnd::s_currentRaceEndAnimation) {
        case RaceEnd::ANIMATION_RACE_END:
            return CStrings::RESULT_TITLE + CLevelSettings::MEDAL_GOLD - GameLogic::s_lastAwardedMedal;
        case RaceEnd::ANIMATION_ALL_DONE: return CStrings::TITLE_FINAL_MEDALS;
        default: return CStrings::TITLE_ALL_GOLD;
    }
}

void paintTitle(int x, bool raceEnd) {
    const bool makesRoomForBadge = raceEnd && GameLogic::s_lastAwardedMedal == CLevelSettings::MEDAL_NONE;

    // Quirk: after a finale the map's card keeps the finale's font, until a later race's result card.
    const bool isAfterFinale = RaceEnd::s_currentRaceEndAnimation != RaceEnd::ANIMATION_RACE_END;
    TextDrawing::drawString(isAfterFinale ? CFonts::MEDIUMSHADOW : CFonts::MEDIUM,
                            Strings::getString(titleText(raceEnd)),
                            x + (makesRoomForBadge ? 90 : CARD_WIDTH / 2), 28, ANCHOR_CENTER);
}

}  // namespace

void ToolTip::initStatics() {
    s_toolTipTimer = s_scrollerTextWidth = s_scrollPos = 0;
    s_scrollerText = nullptr;
}

void ToolTip::tickToolTip() {
    const bool isOpen = s_toolTipTimer >= TOOL_TIP_OPEN && s_toolTipTimer < TOOL_TIP_CLOSING - 1;
    s_toolTipTimer = isOpen ? TOOL_TIP_OPEN : s_toolTipTimer + 1;
}

void ToolTip::closeToolTip() {
    if (s_toolTipTimer > TOOL_TIP_OPENING && s_toolTipTimer < TOOL_TIP_CLOSING)
        s_toolTipTimer = TOOL_TIP_CLOSING + std::max(0, TOOL_TIP_OPEN - s_toolTipTimer);
}

void ToolTip::paintToolTip(bool raceEnd) {
    const int weight = slideWeight(s_toolTipTimer);
    const int x = raceEnd ? VectorMath::lerp(484, 320, weight) : VectorMath::lerp(-148, 16, weight);
    paintSelectionStyleBackgroundBorders(x, CARD_Y, CARD_WIDTH, CARD_HEIGHT, FRAMED_BOX_COLOUR);
    paintBadge(x, raceEnd);

    if (weight > FULLY_IN) {
        Outfits::drawOutfit(COutfits::TICKER_SLOT, x + 13, 82, 0);
        Outfits::drawOutfit(COutfits::TICKER_SLOT, x + 70, 82, 1);
        paintScrollerText(NO_TICKER_OUTFIT, packRect(x, CARD_Y, CARD_WIDTH, CARD_HEIGHT),
                          packRect(x + 24, 85, 92, 15));

        if (raceEnd && RaceEnd::s_currentRaceEndAnimation == RaceEnd::ANIMATION_ALL_DONE) {
            Outfits::drawOutfit(COutfits::TROPHY_DONE, x + CARD_WIDTH / 2, CARD_Y + CARD_HEIGHT);
            CarStatus::paintConcussionAnimation(Drawing::graphics, x + CARD_WIDTH / 2, 62, 23);
        }
    }
    paintTitle(x, raceEnd);
}

void ToolTip::formToolTipScrollerText() {
    const int trackId = MapTiles::trackOfTile(WorldMap::s_selectedWorldMapItem);
    if (trackId != MapTiles::SHOP_TRACK_ID)
        setScrollerTextContent(describePrizes(trackId), CARD_TICKER_WIDTH);
}

void ToolTip::setScrollerTextContent(const Reference<String>& text, int width) {
    s_scrollerText = text;
    s_scrollerTextWidth = TextMetrics::stringWidth(CFonts::SMALL, text);
    s_scrollPos = -(3 * width / 4);
}

void ToolTip::paintScrollerText(int outfit, std::int64_t frame, std::int64_t textArea) {
    const ScopedElement outer(frame);
    if (outfit != NO_TICKER_OUTFIT) Outfits::drawOutfit(outfit, 0, 0);

    const ScopedElement inner(textArea);
    TextDrawing::drawString(CFonts::SMALL, s_scrollerText, -s_scrollPos, Drawing::ch / 2,
                            Graphics::LEFT | Graphics::VCENTER);

    s_scrollPos += TICKER_SPEED;
    if (s_scrollPos > s_scrollerTextWidth) s_scrollPos = -itemD3(frame);
}

void ToolTip::paintSelectionStyleBackgroundBorders(int x, int y, int width, int height, int colour) {
    enum Piece { TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, RIGHT, LEFT, BOTTOM, TOP };
    constexpr int SIZE = 16;

    const ScopedTranslation box(x, y);
    Drawing::setColor(Drawing::graphics, colour);
    Drawing::fillRect(Drawing::graphics, 0, 0, width, height);

    const auto draw = [](Piece piece, int left, int top) {
        Outfits::drawOutfit(COutfits::BOX_BORDER, left, top, piece);
    };
    const int right = width - SIZE;
    const int bottom = height - SIZE;
    for (int left = SIZE; left <= right; left += SIZE) {
        draw(TOP, left, 0);
        draw(BOTTOM, left, bottom);
    }
    for (int top = SIZE; top <= bottom; top += SIZE) {
        draw(LEFT, 0, top);
        draw(RIGHT, right, top);
    }

    draw(TOP_LEFT, 0, 0);
    draw(TOP_RIGHT, right, 0);
    draw(BOTTOM_RIGHT, right, bottom);
    draw(BOTTOM_LEFT, 0, bottom);
}

void ToolTip::paintSelectionStyleBackgroundBorders(std::int64_t element, int colour) {
    paintSelectionStyleBackgroundBorders(itemD1(element), itemD2(element), itemD3(element), itemD4(element),
                                         colour);
}

}  // namespace defaultpkg
