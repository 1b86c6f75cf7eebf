#include "defaultpkg/screens/hud/TeamIcons.h"

#include <utility>

#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/model/VectorMath.h"

namespace defaultpkg {
namespace {

constexpr int ICON_SPACING = 46;
constexpr int SLIDE_FRAMES = 2;
constexpr int NOT_PLACED = -1;

/// The face of a driver who is down to the last health bar. It has no timer.
constexpr int EMOTION_LAST_BAR = 2;

/// The hanger is empty while a knock-out has longer than this to run.
constexpr int ABSENT_ABOVE_TICKS = 34;

// Slides and faces are both a value below a byte of frames.
constexpr int ONE_FRAME = 0x100;

int valueOf(int timed) {
    return timed & 0xFF;
}

int framesOf(int timed) {
    return timed >> 8 & 0xFF;
}

int hookOf(int place) {
    return TeamIcons::TEAMICON_HOOK_X + ICON_SPACING * (place - 1);
}

void ageFace(int carIndex) {
    const int restingFace = RaceState::carAt(carIndex).healthBars == 1 ? EMOTION_LAST_BAR : 0;

    std::int16_t& face = RaceSignals::_teamEmotion[carIndex];
    face = static_cast<std::int16_t>(framesOf(face) > 1 ? face - ONE_FRAME : restingFace);
}

/// Icons that share a place, as they do in passing, keep the order of their cars.
void sortByPlace(std::span<char> order) {
    for (std::size_t sorted = 0; sorted < order.size(); ++sorted)
        for (std::size_t index = order.size() - 1; index > sorted; --index)
            if ((order[index] & 0xF) < (order[index - 1] & 0xF)) std::swap(order[index], order[index - 1]);
}

}  // namespace

void TeamIcons::releaseStatics() {
    _teamIconPosition = _teamIconDrawOrder = nullptr;
    _teamIconRearrange = nullptr;
}

void TeamIcons::initOverlayArrays() {
    _teamIconPosition = makeArray<char>(RaceState::CAR_COUNT);
    _teamIconRearrange = makeArray<std::int16_t>(RaceState::CAR_COUNT);
    _teamIconDrawOrder = makeArray<char>(RaceState::CAR_COUNT);
    RaceSignals::_teamEmotion = makeArray<std::int16_t>(RaceState::CAR_COUNT);
}

void TeamIcons::resetTeamIcons() {
    if (!_teamIconPosition || !RaceSignals::_teamEmotion) initOverlayArrays();

    for (int carIndex = 0; carIndex < RaceState::CAR_COUNT; ++carIndex) {
        _teamIconPosition[carIndex] = NOT_PLACED;
        _teamIconRearrange[carIndex] = 0;
        RaceSignals::_teamEmotion[carIndex] = 0;
    }
}

void TeamIcons::paintTeamIcons() {
    for (int carIndex = 0; carIndex < RaceState::s_numActiveCars; ++carIndex) {
        slideTeamIcon(carIndex);
        ageFace(carIndex);
        _teamIconDrawOrder[carIndex] = static_cast<char>(_teamIconPosition[carIndex] + (carIndex << 4));
    }
    if (RaceState::s_numActiveCars <= 1) return paintTeamIcon(RaceState::PLAYER_CAR);

    const std::span<char> order = _teamIconDrawOrder.span(0, RaceState::s_numActiveCars);
    sortByPlace(order);
    for (const char entry : order) paintTeamIcon(entry >> 4);
}

void TeamIcons::slideTeamIcon(int carIndex) {
    char& place = _teamIconPosition[carIndex];
    std::int16_t& slide = _teamIconRearrange[carIndex];

    if (slide != 0) {
        slide -= ONE_FRAME;
        if (framesOf(slide) == 0) place = static_cast<char>(std::exchange(slide, 0));
    }

    const int racePosition = RaceState::carAt(carIndex).racePosition;
    const int destination = slide != 0 ? valueOf(slide) : place;
    if (place == NOT_PLACED)
        place = static_cast<char>(racePosition);
    else if (destination != racePosition)
        slide = static_cast<std::int16_t>(racePosition + SLIDE_FRAMES * ONE_FRAME);
}

void TeamIcons::paintTeamIcon(int carIndex) {
    const Car& car = RaceState::carAt(carIndex);
    const int place = _teamIconPosition[carIndex];
    const int slide = _teamIconRearrange[carIndex];

    int x = hookOf(place);
    if (slide != 0)
        x = VectorMath::lerp(hookOf(valueOf(slide)), x, FixedPoint::min(255, framesOf(slide) * 64));
    const ScopedTranslation bob(0, FixedPoint::sin(Timing::tickNumber * 8 + place * 64, 3));

    Outfits::drawOutfit(COutfits::TEAM_HANGER, x, 0);
    if (car.isEliminated()) return Outfits::drawOutfit(COutfits::TEAM_OUT, x, 0);
    if (car.health <= 0 && car.knockoutTicks > ABSENT_ABOVE_TICKS) return;

    const int portrait = COutfits::PORTRAIT + RaceState::competitorVehicles[carIndex] - 1;
    const int face = valueOf(RaceSignals::_teamEmotion[carIndex]);
    if (face <= EMOTION_LAST_BAR) Outfits::drawOutfit(portrait, x + 25, 60, face);
    Outfits::drawOutfit(COutfits::PLACE_BADGE, x, 0, place - 1);
}

}  // namespace defaultpkg
