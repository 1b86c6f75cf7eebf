#include "qkads/QKads/Strip.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "qkads/QKads/IntroFrames.h"

namespace qkads {
namespace {

constexpr double FRICTION = 0.9;
constexpr double FLING = 0.6;
constexpr float DRAG_THRESHOLD = 5;
constexpr float PANEL_MARGIN = 5;

bool isBetween(double value, double low, double high) {
    return value >= low && value <= high;
}

}  // namespace

void Strip::start(int games) {
    gameCount = games;
    scroll = scrollVel = 0;
    launchGame.reset();
    enter(State::Intro);
    delayTicks = 2 * frameDataLS[0].delay;
}

void Strip::enter(State next) {
    state = next;
    frame = 0;
}

void Strip::scrollBy(double distance) {
    scroll = std::max(0.0, std::min<double>(scroll - distance, gamesW() - adsW));
}

void Strip::glide() {
    if (state != State::Idle) return;
    scrollBy(scrollVel);
    scrollVel *= FRICTION;
}

void Strip::advance() {
    const auto animateTo = [this](State next) {
        if (frame++ == LAST_PANEL_FRAME) enter(next);
    };
    switch (state) {
        case State::Intro: advanceIntro(); break;
        case State::Opening: animateTo(State::Revealing); break;
        case State::Revealing: animateTo(State::Open); break;
        case State::Closing: animateTo(State::Idle); break;
        default: break;
    }
}

void Strip::advanceIntro() {
    if (delayTicks > 0) {
        --delayTicks;
    } else if (++frame < std::ssize(frameDataLS)) {
        delayTicks = 2 * frameDataLS[frame].delay;
    } else {
        enter(State::Idle);
    }
}

std::optional<int> Strip::takeLaunch() {
    return showsOnlyTiles() ? std::exchange(launchGame, std::nullopt) : std::nullopt;
}

CGRect Strip::panel(double growth) const {
    // Quirk: the 8 ignores the margin, so with few games the panel does not grow out of its tile.
    const auto x = static_cast<float>(TILE_WIDTH * showGame + 8 - scroll - 52 * growth);
    const auto width = static_cast<float>(std::lerp(70, PANEL_WIDTH, growth));
    const auto height = static_cast<float>(std::lerp(70, PANEL_HEIGHT, growth));
    return {std::clamp(x, PANEL_MARGIN, adsW - PANEL_MARGIN - width), HEIGHT - height, width, height};
}

void Strip::touchBegan(CGPoint point) {
    if (state == State::Intro) {
        enter(State::Idle);
    } else if (showsOnlyTiles()) {
        touchPrevLoc = point;
        state = State::Pressed;
    } else if (state == State::Open) {
        const CGRect open = panel(1);
        if (isBetween(point.x, open.x + 72, open.x + 148) && isBetween(point.y, open.y, 88))
            launchGame = showGame;
        enter(State::Closing);
    }
}

void Strip::touchMoved(CGPoint point) {
    const float distance = point.x - touchPrevLoc.x;
    if (state == State::Pressed && std::abs(distance) > DRAG_THRESHOLD) {
        state = State::Dragging;  // the next move catches up from the press point
    } else if (state == State::Dragging) {
        scrollVelTmp = distance;
        scrollBy(distance);
        touchPrevLoc = point;
    }
}

void Strip::touchEnded() {
    if (state == State::Pressed) {
        tap(touchPrevLoc);
    } else if (state == State::Dragging) {
        scrollVel = scrollVelTmp * FLING;
        state = State::Idle;
    }
}

/// Quirk: a tap that misses leaves the strip pressed, and so at rest.
void Strip::tap(CGPoint point) {
    if (!isBetween(point.y, 25, 90)) return;

    for (int game = 0; game < gameCount; ++game) {
        const double left = margin() + TILE_WIDTH * game;
        if (!isBetween(point.x + scroll, left + 10, left + 70)) continue;
        showGame = game;
        enter(State::Opening);
        return;
    }
}

void Strip::touchCanceled() {
    if (showsOnlyTiles()) state = State::Idle;
}

}  // namespace qkads
