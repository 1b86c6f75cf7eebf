// A player that is a program. It sees the whole race, but acts by touches alone.
#pragma once

#include <optional>

#include "tools/drive/Course.h"
#include "tools/drive/Driver.h"

namespace rida::drive {

/// Starts, drives and fires, and closes tutorial boxes. Once the result stands it takes its fingers off.
class Autopilot {
public:
    /// Makes an autopilot the driver's player, or takes it away.
    static void engage(Driver& driver, bool engaged = true);

    /// Places the fingers for the coming tick.
    void operator()(Driver& driver);

private:
    void drive(Driver& driver);

    std::optional<Course> _course;
    int _courseTrack = -1;
    bool _isTapping = false;
    int _heldInput = 0;
};

}  // namespace rida::drive
