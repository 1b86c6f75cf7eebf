#include "tools/drive/Autopilot.h"

#include "defaultpkg/constants/CCarInput.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/TouchZones.h"
#include "tools/drive/Planner.h"

namespace rida::drive {

namespace {

using namespace defaultpkg;

/// The ids are apart from those that a script is likely to use.
struct Finger {
    int id;
    int input;
    TouchZone zone;
};

constexpr Finger FINGERS[] = {
    {90, CCarInput::STEER_LEFT, TouchZones::LEFT},
    {91, CCarInput::STEER_RIGHT, TouchZones::RIGHT},
    {92, CCarInput::BRAKE, TouchZones::BRAKE},
    {93, CCarInput::FIRE, {400, 300, 80, 20}},  // the part of the button that is below the right zone
};

constexpr int TAPPING_FINGER = 94;

/// Inside even the shortest tutorial box.
constexpr int TAP_Y = 100;

void changeFingers(Driver& driver, int held, int wanted) {
    for (const auto& [id, input, zone] : FINGERS) {
        if (wanted & ~held & input) driver.down(id, zone.left + zone.width / 2, zone.top + zone.height / 2);
        if (held & ~wanted & input) driver.up(id);
    }
}

}  // namespace

void Autopilot::engage(Driver& driver, bool engaged) {
    for (const Finger& finger : FINGERS) driver.up(finger.id);
    driver.up(TAPPING_FINGER);

    driver.setPlayer(engaged ? std::function<void(Driver&)>(Autopilot()) : nullptr);
}

void Autopilot::operator()(Driver& driver) {
    const int view = driver.view();
    if (view == CViews::GAME && !GameLogic::isRaceFinished() && !RaceSignals::isRaceStartCountdown())
        drive(driver);
    else
        changeFingers(driver, std::exchange(_heldInput, 0), 0);

    if (std::exchange(_isTapping, false)) {
        driver.up(TAPPING_FINGER);
    } else if (view == CViews::GAME_INTRO_WAIT || view == CViews::TUTORIAL_MESSAGE) {
        driver.down(TAPPING_FINGER, SCREEN_WIDTH / 2, TAP_Y);
        _isTapping = true;
    }
}

void Autopilot::drive(Driver& driver) {
    if (std::exchange(_courseTrack, Career::track) != Career::track) _course.emplace();

    const int input = planInput(*_course);
    changeFingers(driver, std::exchange(_heldInput, input), input);
}

}  // namespace rida::drive
