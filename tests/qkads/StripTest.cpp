// The strip's state machine, in its own coordinates.
#include "qkads/QKads/Strip.h"

#include <gtest/gtest.h>

namespace qkads::test {
namespace {

using State = Strip::State;

Strip idleStrip(int games) {
    Strip strip;
    strip.start(games);
    strip.touchBegan({});
    return strip;
}

int ticksUntil(Strip& strip, State state) {
    int ticks = 0;
    for (; strip.state != state && ticks < 1000; ++ticks) strip.advance();
    return ticks;
}

void tap(Strip& strip, CGPoint point) {
    strip.touchBegan(point);
    strip.touchEnded();
}

void fling(Strip& strip) {
    strip.touchBegan({300, 50});
    for (const float x : {290.0F, 280.0F, 270.0F}) strip.touchMoved({x, 50});
    strip.touchEnded();
}

TEST(Strip, AnimationsTakeTheirTicksAndIgnoreTouches) {
    Strip strip;
    strip.start(8);
    EXPECT_EQ(ticksUntil(strip, State::Idle), 175);

    tap(strip, {200, 50});
    for (const State next : {State::Revealing, State::Open}) {
        tap(strip, {40, 50});
        EXPECT_EQ(ticksUntil(strip, next), 11);
    }
    EXPECT_EQ(strip.showGame, 2);

    tap(strip, {0, 0});
    EXPECT_EQ(ticksUntil(strip, State::Idle), 11);
}

TEST(Strip, OnlyTheMiddleOfATileAnswers) {
    constexpr int MISS = -1;
    const struct {
        int games;
        CGPoint point;
        int hit;
    } taps[] = {{8, {15, 25}, 0},     {8, {155, 90}, 1},      {8, {14, 50}, MISS},
                {8, {156, 50}, MISS}, {8, {40, 24.9F}, MISS}, {8, {40, 90.1F}, MISS},
                {2, {165, 50}, 0},    {2, {164, 50}, MISS},   {0, {250, 50}, MISS}};

    for (const auto& [games, point, hit] : taps) {
        Strip strip = idleStrip(games);
        tap(strip, point);
        EXPECT_EQ(strip.state, hit == MISS ? State::Pressed : State::Opening) << point.x << ", " << point.y;
        EXPECT_EQ(strip.showGame, std::max(hit, 0));
    }
}

TEST(Strip, ADragStartsPastFiveUnitsAndStopsAtTheEnds) {
    Strip strip = idleStrip(8);
    strip.touchBegan({300, 50});
    strip.touchMoved({295, 500});
    EXPECT_EQ(strip.state, State::Pressed);
    strip.touchMoved({294.9F, 50});
    EXPECT_EQ(strip.state, State::Dragging);

    strip.touchMoved({0, 50});
    EXPECT_EQ(strip.scroll, 8 * 80 + 10 - 480);
    strip.touchMoved({400, 50});
    EXPECT_EQ(strip.scroll, 0);

    Strip few = idleStrip(5);
    fling(few);
    few.glide();
    EXPECT_EQ(few.scroll, 0);
}

TEST(Strip, AFlingDecaysAndRestsWhilePressed) {
    Strip strip = idleStrip(8);
    fling(strip);
    strip.glide();
    EXPECT_DOUBLE_EQ(strip.scroll, 30 + 6);

    tap(strip, {0, 0});
    strip.glide();
    EXPECT_DOUBLE_EQ(strip.scroll, 30 + 6);

    strip.touchCanceled();
    strip.glide();
    EXPECT_DOUBLE_EQ(strip.scroll, 30 + 6 + 5.4);
}

TEST(Strip, TheButtonMovesWithItsPanelAndLaunchesAfterClosing) {
    const struct {
        int game;
        CGPoint point;
        bool launches;
    } touches[] = {{2, {188, -44}, true},  {2, {264, 88}, true},  {2, {187, 0}, false}, {2, {265, 0}, false},
                   {2, {200, -45}, false}, {2, {200, 89}, false}, {0, {77, 0}, true},   {0, {76, 0}, false},
                   {5, {376, 0}, true},    {5, {453, 0}, false}};

    for (const auto& [game, point, launches] : touches) {
        Strip strip = idleStrip(8);
        tap(strip, {static_cast<float>(80 * game + 45), 50});
        ticksUntil(strip, State::Open);
        tap(strip, point);
        EXPECT_EQ(strip.takeLaunch(), std::nullopt);

        ticksUntil(strip, State::Idle);
        EXPECT_EQ(strip.takeLaunch().value_or(-1), launches ? game : -1) << point.x << ", " << point.y;
    }
}

}  // namespace
}  // namespace qkads::test
