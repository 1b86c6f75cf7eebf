#include "defaultpkg/screens/career/Carousel.h"

#include <utility>

#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/input/Gestures.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/model/FixedPoint.h"

namespace defaultpkg {
namespace {

constexpr int SLIDE_STEP = 64;
constexpr int SLIDE_LENGTH = 255;

bool isPointerIn(const Carousel::Area& area) {
    return Pointers::px >= area.left && Pointers::px <= area.right && Pointers::py >= area.top &&
           Pointers::py <= area.bottom;
}

}  // namespace

void Carousel::initStatics() {
    s_targetItem = 0;
    s_lockVibrationTimer = 0;
    stopCarousel();
}

void Carousel::stopCarousel() {
    s_scrollDirection = s_pendingScrollCommand = SCROLL_NONE;
    s_scrollOffset = s_scrollOffset2 = 0;
    s_keyReleased = false;
}

bool Carousel::isReleasedIn(const Area& area) {
    return Pointers::isPointerReleased() && isPointerIn(area);
}

int Carousel::readCarouselCommand(const Area& previousButton, const Area& nextButton) {
    int command = SCROLL_NONE;
    if (Pointers::isPointerPressed() && isPointerIn(previousButton)) command = SCROLL_PREVIOUS;
    if (Pointers::isPointerPressed() && isPointerIn(nextButton)) command = SCROLL_NEXT;

    Gestures::updatePointerGestures();
    int& gesture = Gestures::s_currentPointerGesture;
    if (gesture == CControls::GESTURE_RIGHT || gesture == CControls::GESTURE_LEFT) {
        command = gesture == CControls::GESTURE_RIGHT ? SCROLL_PREVIOUS : SCROLL_NEXT;
        gesture = CControls::GESTURE_NONE;
    }

    if (s_scrollOffset == 0 && s_pendingScrollCommand != SCROLL_NONE)
        command = std::exchange(s_pendingScrollCommand, SCROLL_NONE);
    return command;
}

int Carousel::takeCarouselStep(const Area& previousButton, const Area& nextButton) {
    const int command = readCarouselCommand(previousButton, nextButton);
    s_keyReleased = command != SCROLL_NONE;
    if (command == SCROLL_NONE) return 0;

    AudioControl::playSoundEffect(CSounds::CAROUSEL_STEP);
    if (s_scrollDirection != SCROLL_NONE) {
        s_pendingScrollCommand = command;
        return 0;
    }

    s_scrollDirection = command;
    s_scrollOffset = s_scrollOffset2 = 0;
    return command == SCROLL_NEXT ? 1 : -1;
}

void Carousel::advanceCarousel(int cursor) {
    if (s_scrollDirection == SCROLL_NONE) return;

    s_scrollOffset += SLIDE_STEP;
    if (s_scrollOffset > SLIDE_LENGTH) {
        s_scrollOffset = s_scrollOffset2 = 0;
        s_scrollDirection = SCROLL_NONE;
        s_targetItem = cursor;
        return;
    }

    const int remaining = FixedPoint::FIXED_ONE - FixedPoint::fraction(s_scrollOffset, SLIDE_LENGTH);
    s_scrollOffset2 = FixedPoint::multiply(FixedPoint::multiply(remaining, remaining), SLIDE_LENGTH);
}

int Carousel::lockShakeOffset() {
    constexpr int AMPLITUDE = 8;
    const int swing = FixedPoint::sin(FixedPoint::QUARTER_TURN * s_lockVibrationTimer, AMPLITUDE);
    return FixedPoint::multiply(swing, FixedPoint::fraction(s_lockVibrationTimer, LOCK_SHAKE_STEPS));
}

}  // namespace defaultpkg
