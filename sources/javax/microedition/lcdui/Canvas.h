// A displayable with keys and game actions.
#pragma once

#include "javax/microedition/lcdui/Displayable.h"

namespace javax::microedition::lcdui {

class Canvas : public Displayable {
public:
    // Game actions.
    static constexpr int UP = 1;
    static constexpr int LEFT = 2;
    static constexpr int RIGHT = 5;
    static constexpr int DOWN = 6;
    static constexpr int FIRE = 8;

    // Key codes. The keypad's keys have the codes of their characters.
    static constexpr int KEY_UP = -1;
    static constexpr int KEY_DOWN = -2;
    static constexpr int KEY_LEFT = -3;
    static constexpr int KEY_RIGHT = -4;
    static constexpr int KEY_FIRE = -5;
    static constexpr int KEY_BACK = -8;  ///< the right soft key, which a desktop has as Escape
    static constexpr int KEY_POUND = '#';
    static constexpr int KEY_STAR = '*';
    static constexpr int KEY_NUM0 = '0';
    static constexpr int KEY_NUM9 = '9';

    /// 0 for a key without an action, as all of the keypad's are.
    int getGameAction(int keyCode) const {
        switch (keyCode) {
            case KEY_UP: return UP;
            case KEY_DOWN: return DOWN;
            case KEY_LEFT: return LEFT;
            case KEY_RIGHT: return RIGHT;
            case KEY_FIRE: return FIRE;
            default: return 0;
        }
    }
};

}  // namespace javax::microedition::lcdui
