// Sound files. The same samples give the same bytes.
#pragma once

#include "tools/bundle/Files.h"
#include "tools/bundle/sound/Signal.h"

namespace bundle::sound {

Bytes wavFile(const Channels& channels);
Bytes oggFile(const Channels& channels);

}  // namespace bundle::sound
