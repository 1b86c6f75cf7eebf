// Which keys and game actions are held, and where a key press goes.
#pragma once

#include <bitset>
#include <cstdint>

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class Keys : public virtual GameServices {
public:
    /// A bit for each game action that is held.
    static inline std::uint64_t _actions = 0;

    // On the application clock.
    static inline int _lastKeyPressTime = 0;
    static inline int _lastKeyReleaseTime = 0;
    static inline int _lastKeyPress = 0;

    static void _keyPressed(int keyCode);

    /// A key that went down in this tick counts as held until the view has ticked.
    static void _keyReleased(int keyCode);

    /// Ends the tick for the keys: releases that were put off take effect.
    static void resetTickInput();

    static void resetAllKeys();
    static void resetAllActions() { _actions = 0; }

    static int getGameAction(int keyCode);
    static bool isKeyPressed(int keyCode);
    static bool isActionButtonPressed();

    /// One of `CDirections`; the first that is held of up, down, left and right.
    static int getCurrentDirection();

    /// The index moved by the up or down key, which is then used up.
    static int _scrollUpDown(int index, int count, bool wrap);

    /// For keys that repeat after a delay. Answers the time of the last press, negated when it is not time to
    /// act.
    static int shouldDoDelayedKeyDrivenAction(int lastActionTime, int delay);

    // The game gives no key a meaning of its own.
    int getCustomCurrentDirection() override { return 0; }
    int getAllCustomCurrentDirections() override { return 0; }
    bool isCustomFireKey(int /*keyCode*/) override { return false; }

protected:
    static void initStatics();
    static void releaseStatics() {}

private:
    /// A bit for each key code from -255 to 255.
    using KeySet = std::bitset<512>;

    static void recordKey(int keyCode);
    static void recordAction(int action);

    static inline std::uint64_t _actionsOnCurrentTick = 0;
    static inline std::uint64_t _actionReleases = 0;
    static inline KeySet _keyPresses;
    static inline KeySet _keyPressesOnCurrentTick;
    static inline KeySet _keyReleases;
};

}  // namespace defaultpkg
