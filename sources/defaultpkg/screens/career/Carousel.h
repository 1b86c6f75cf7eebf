// The sliding row of things that the shop and the vehicle selection have in common.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class Carousel {
public:
    /// Values of `s_scrollDirection` and `s_pendingScrollCommand`.
    static constexpr int SCROLL_NONE = 0;
    static constexpr int SCROLL_PREVIOUS = 1;
    static constexpr int SCROLL_NEXT = 2;

    static constexpr int LOCK_SHAKE_STEPS = 10;

    /// A touch area; all four edges belong to it.
    struct Area {
        int left, top, right, bottom;
    };

    /// The position painted in the centre; it follows the cursor after a slide.
    static inline int s_targetItem = 0;

    static inline int s_scrollDirection = SCROLL_NONE;
    static inline int s_scrollOffset = 0;        ///< progress of the slide: 0, 64, 128, 192
    static inline int s_scrollOffset2 = 0;       ///< what is left of the slide, eased, 0 to 255
    static inline bool s_keyReleased = false;    ///< set by a command until the first tick without one
    static inline int s_lockVibrationTimer = 0;  ///< counts down while the padlock shakes

    static void stopCarousel();

    /// Whether the first pointer was lifted in the area during this tick.
    static bool isReleasedIn(const Area& area);

    /// Takes a command from the two buttons, a swipe, or the one kept from the last slide. Answers the step
    /// that the cursor is to make, -1 or 1, when that starts a slide; else 0.
    static int takeCarouselStep(const Area& previousButton, const Area& nextButton);

    /// One tick of the slide, which ends on `cursor`.
    static void advanceCarousel(int cursor);

    /// The step that the slide in progress makes: -1, 1, or 0 at rest.
    static int slideStep() {
        return s_scrollDirection == SCROLL_NEXT ? 1 : s_scrollDirection == SCROLL_PREVIOUS ? -1 : 0;
    }

    /// How far the padlock is off its place, in pixels.
    static int lockShakeOffset();

protected:
    static void initStatics();
    static void releaseStatics() {}

private:
    static int readCarouselCommand(const Area& previousButton, const Area& nextButton);

    static inline int s_pendingScrollCommand = SCROLL_NONE;
};

}  // namespace defaultpkg
