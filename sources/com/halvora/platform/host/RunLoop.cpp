#include "com/halvora/platform/host/RunLoop.h"

namespace com::halvora::platform::host {

struct RunLoop::Timer {
    std::optional<Microseconds> dueTime;  ///< nothing once a one-shot timer has fired
    Microseconds period;
    std::function<void()> callback;

    void moveOnFrom(Microseconds now) {
        if (period > 0) {
            *dueTime += ((now - *dueTime) / period + 1) * period;
        } else {
            dueTime.reset();
        }
    }
};

RunLoop::TimerHandle RunLoop::schedule(Microseconds delay, Microseconds period,
                                       std::function<void()> callback) {
    auto timer = std::make_shared<Timer>(Timer{_clock.now() + delay, period, std::move(callback)});
    _timers.push_back(timer);
    return timer;
}

void RunLoop::fireDueTimers() {
    // By index, and only those that were there at the start: callbacks may schedule more.
    const std::size_t count = _timers.size();
    for (std::size_t i = 0; i < count && !_quitRequested; ++i) {
        const TimerHandle timer = _timers[i].lock();
        const Microseconds now = _clock.now();
        if (!timer || !timer->dueTime || *timer->dueTime > now) continue;

        timer->moveOnFrom(now);
        timer->callback();
    }
    std::erase_if(_timers, [](const auto& timer) { return timer.expired(); });
}

std::optional<Microseconds> RunLoop::nextDueTime() const {
    std::optional<Microseconds> next;
    for (const auto& entry : _timers) {
        const TimerHandle timer = entry.lock();
        if (timer && timer->dueTime && (!next || timer->dueTime < next)) next = timer->dueTime;
    }
    return next;
}

}  // namespace com::halvora::platform::host
