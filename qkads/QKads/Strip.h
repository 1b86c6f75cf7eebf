// The strip's layout and its state machine. Its own coordinates run along it (x) and across it (y).
#pragma once

#include <optional>
#include <utility>

#include "qkads/QKads/Geometry.h"

namespace qkads {

class Strip {
public:
    enum class State { Intro, Idle, Pressed, Dragging, Opening, Revealing, Closing, Open };

    static constexpr float adsW = 480;  ///< the length that is seen
    static constexpr float HEIGHT = 92;
    static constexpr float TILE_WIDTH = 80;
    static constexpr float PANEL_WIDTH = 171;
    static constexpr float PANEL_HEIGHT = 136;

    /// A panel's animations run from frame 0 to this one.
    static constexpr int LAST_PANEL_FRAME = 10;

    /// Plays the intro, with nothing scrolled and nothing asked for.
    void start(int games);

    /// The two halves of a tick; the strip is drawn between them.
    void glide();
    void advance();

    /// The game whose link was asked for, once its panel has closed.
    std::optional<int> takeLaunch();

    void touchBegan(CGPoint point);
    void touchMoved(CGPoint point);
    void touchEnded();
    void touchCanceled();

    /// The length of each end of the strip.
    float margin() const { return adsW - gamesW() >= 10 ? (adsW - gamesW()) / 2 : 5; }

    /// The shown game's panel when it has grown by `growth`, from 0 to 1.
    CGRect panel(double growth) const;

    State state = State::Intro;
    int frame = 0;
    int gameCount = 0;
    int showGame = 0;
    double scroll = 0;

private:
    float gamesW() const { return TILE_WIDTH * static_cast<float>(gameCount) + 10; }
    bool showsOnlyTiles() const {
        return state == State::Idle || state == State::Pressed || state == State::Dragging;
    }

    void enter(State next);
    void advanceIntro();
    void scrollBy(double distance);
    void tap(CGPoint point);

    int delayTicks = 0;
    std::optional<int> launchGame;
    double scrollVel = 0;
    double scrollVelTmp = 0;  ///< the last step of a drag. Quirk: it may be that of the drag before.
    CGPoint touchPrevLoc;
};

}  // namespace qkads
