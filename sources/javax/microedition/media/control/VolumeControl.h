// The loudness of one player.
#pragma once

#include <algorithm>

#include "java/lang/Object.h"

namespace javax::microedition::media::control {

class VolumeControl final : public java::lang::Object {
public:
    static constexpr int MAX_LEVEL = 100;

    /// Clamps to 0..100 and answers the level that was set.
    int setLevel(int level) { return _level = std::clamp(level, 0, MAX_LEVEL); }
    int getLevel() const { return _level; }

private:
    int _level = MAX_LEVEL;
};

}  // namespace javax::microedition::media::control
