// Passes touches and keys to the current displayable, and lets keys stand in for fingers during a race.
#pragma once

#include <map>
#include <set>

#include "com/halvora/platform/host/Screen.h"

namespace javax::microedition::lcdui {
class Graphics;
}

namespace shell {

namespace host = com::halvora::platform::host;

class GameView {
public:
    struct Point {
        int x, y;
    };

    void touchChanged(host::TouchPhase phase, int id, int x, int y);
    void keyChanged(host::Key key, bool down);

    /// A suspended game takes keys as keys, never as fingers, and Space as the fire key that Enter is, since
    /// either resumes it. Nothing of the press is kept, so its release passes unheard.
    void pressKeyOnSuspendedGame(host::Key key);

    /// Where a touch is, while it lasts.
    std::optional<Point> positionOf(int id) const;

    /// Tells the view which of the game's views is current now, and whether a race has ended.
    void setCurrentView(int view, bool raceHasEnded);

    /// Lifts every finger and key, since their real ends will not be heard.
    void releaseAll();

private:
    bool pressFinger(host::Key key);
    void liftFinger(host::Key key);
    void releaseKey(host::Key key);

    int _currentView = 0;
    bool _raceHasEnded = false;
    std::map<int, Point> _touches;
    std::map<host::Key, int> _keysAsKeys;  ///< with the code that the canvas heard pressed
    std::set<host::Key> _keysAsFingers;
};

}  // namespace shell
