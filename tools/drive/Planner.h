// The autopilot's judgement: what a good player would do in this tick.
#pragma once

#include "tools/drive/Course.h"

namespace rida::drive {

/// Tries a few dozen ways of driving the next seconds, and starts on the one that gets furthest unharmed.
/// It only reads the race. The answer is the player's `CCarInput`.
int planInput(const Course& course);

}  // namespace rida::drive
