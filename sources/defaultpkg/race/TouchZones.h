// Where on the screen the controls of a race lie.
#pragma once

namespace defaultpkg {

struct TouchZone {
    int left;
    int top;
    int width;
    int height;
};

/// A touch counts where it went down. Quirk: fire overlaps the right zone, and pause the left.
struct TouchZones {
    static constexpr TouchZone PAUSE{19, 268, 40, 40};
    static constexpr TouchZone FIRE{388, 226, 105, 105};
    static constexpr TouchZone BRAKE{176, 285, 128, 42};
    static constexpr TouchZone LEFT{0, 30, 155, 261};
    static constexpr TouchZone RIGHT{325, 30, 155, 261};
};

}  // namespace defaultpkg
