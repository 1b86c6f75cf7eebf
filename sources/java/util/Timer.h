// Repeats tasks on the main run loop.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "java/util/TimerTask.h"

namespace java::util {

/// Missed firings are dropped, never caught up: a slow run delays the next one.
class Timer final : public lang::Object {
public:
    /// Times are milliseconds. The timer holds the task until either is cancelled.
    void schedule(const lang::Reference<TimerTask>& task, std::int64_t delay, std::int64_t period);
    void cancel() { _schedules.clear(); }

    /// While the application is inactive no timer runs its tasks.
    static void setIgnoreFirings(bool ignore) { _ignoreFirings = ignore; }

    /// In free-run mode every firing runs its task, however early it comes.
    static void setFreeRun(bool freeRun) { _freeRun = freeRun; }

private:
    struct Schedule;

    std::vector<std::shared_ptr<Schedule>> _schedules;

    static inline bool _ignoreFirings = false;
    static inline bool _freeRun = false;
};

}  // namespace java::util
