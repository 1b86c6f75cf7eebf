// The main thread's timers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "com/halvora/platform/host/Clock.h"

namespace com::halvora::platform::host {

class RunLoop {
    struct Timer;

public:
    /// A timer fires for as long as its handle is kept. The handle may be dropped from inside the callback.
    using TimerHandle = std::shared_ptr<Timer>;

    explicit RunLoop(const Clock& clock) : _clock(clock) {}

    /// Fires after `delay` and then every `period`, leaving out the firings it is too late for.
    /// A period of 0 fires once.
    [[nodiscard]] TimerHandle schedule(Microseconds delay, Microseconds period,
                                       std::function<void()> callback);

    /// Fires each timer that is due, once, in the order in which they were scheduled.
    void fireDueTimers();

    std::optional<Microseconds> nextDueTime() const;

    /// Asks whoever drives the loop to stop once the current callback has returned.
    void requestQuit() { _quitRequested = true; }
    bool isQuitRequested() const { return _quitRequested; }
    void clearQuitRequest() { _quitRequested = false; }

private:
    const Clock& _clock;
    std::vector<std::weak_ptr<Timer>> _timers;
    bool _quitRequested = false;
};

}  // namespace com::halvora::platform::host
