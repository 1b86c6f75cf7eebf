// Paints the current view.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class ViewPainting {
public:
    /// Every frame is painted in full, so these only record what was asked for.
    static inline bool _repaintRequested = false;
    static inline bool _fullRepaintInternal = false;

    static void requestRepaint(bool full);
    static bool isFullRepaint();

    static void _paintView(const Reference<Graphics>& g);
    static void prePaint(const Reference<Graphics>& g);
    static void postPaint();

    /// Switches the developer's test mode, and shows a banner that says so.
    static void _toggleTestMode();

protected:
    static void initStatics();
    static void releaseStatics() { _testModeOverHead = nullptr; }

private:
    static void paintTestModeBanner();

    static inline bool _fullRepaintPublic = false;

    /// Memory that the test mode takes up, to show that the game has some to spare.
    static inline ArrayReference<char> _testModeOverHead;
    static inline int _testModeToggleTime = 0;  ///< 0 when there is no banner
};

}  // namespace defaultpkg
