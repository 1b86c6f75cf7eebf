// A host without display, sound or browser, whose time passes only when it is told to.
#pragma once

#include "com/halvora/platform/host/Host.h"

namespace com::halvora::platform::host {

class HeadlessHost : public Host {
public:
    /// The clock starts `seed` milliseconds after a fixed date, and so seeds every `Random()`.
    HeadlessHost(std::unique_ptr<Files> files, Renderer renderer, std::uint32_t seed = 0);

    /// Lets time pass, stopping at each timer to fire it. Returns early once a quit is requested.
    void advance(int milliseconds);

    /// Moves the clock on and fires nothing, as slow work would.
    void stall(int milliseconds);

    const std::vector<std::string>& openedLinks();

private:
    ManualClock& manualClock();
};

}  // namespace com::halvora::platform::host
