// The stage that compiles content/sound.
#pragma once

#include "tools/bundle/Files.h"

namespace bundle::sound {

/// The index "audio", a WAV file for each effect and an Ogg file for each tune.
Files compileSounds(const Path& content);

}  // namespace bundle::sound
