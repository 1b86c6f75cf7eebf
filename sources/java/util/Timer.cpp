#include "java/util/Timer.h"

#include "com/halvora/platform/host/Host.h"

namespace java::util {
namespace {

namespace host = com::halvora::platform::host;

/// A task falls due after nine tenths of its period, so that a firing which comes slightly early still runs
/// it.
host::Microseconds dueTimeAfter(std::int64_t milliseconds) {
    constexpr int MILLISECONDS_PER_SHORT_SECOND = 1111;
    return host::clock().now() + milliseconds * host::SECOND / MILLISECONDS_PER_SHORT_SECOND;
}

}  // namespace

struct Timer::Schedule {
    void fire() {
        if (task->isCancelled()) {
            runLoopTimer = nullptr;
            return;
        }
        if (_ignoreFirings || (!_freeRun && host::clock().now() <= dueTime)) return;

        dueTime = dueTimeAfter(period);
        task->run();
    }

    lang::Reference<TimerTask> task;
    std::int64_t period = 0;
    host::Microseconds dueTime = 0;
    host::RunLoop::TimerHandle runLoopTimer;
};

void Timer::schedule(const lang::Reference<TimerTask>& task, std::int64_t delay, std::int64_t period) {
    std::erase_if(_schedules, [](const auto& entry) { return entry->task->isCancelled(); });

    const auto entry = std::make_shared<Schedule>(Schedule{task, period, dueTimeAfter(delay), nullptr});
    entry->runLoopTimer = host::runLoop().schedule(delay * host::MILLISECOND, period * host::MILLISECOND,
                                                   [weak = std::weak_ptr(entry)] {
                                                       // Held for the call: the task may cancel itself, or
                                                       // this timer, while it runs.
                                                       if (const auto held = weak.lock()) held->fire();
                                                   });
    _schedules.push_back(entry);
}

}  // namespace java::util
