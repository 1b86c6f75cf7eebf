// Performs a score.
#pragma once

#include "tools/bundle/sound/Score.h"

namespace bundle::sound {

/// No sample goes beyond this, which leaves room for the encoder's errors and for other sounds on top.
inline constexpr float CEILING = 0.6f;

/// Music is stereo and effects are mono. What still rings at the end of a loop is heard over its start.
Channels perform(const Score& score);

}  // namespace bundle::sound
