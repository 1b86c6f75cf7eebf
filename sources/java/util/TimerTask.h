// Work that a `Timer` repeats.
#pragma once

#include "java/lang/Runnable.h"

namespace java::util {

class TimerTask : public lang::Runnable {
public:
    /// The task never runs again. It may call this on itself while it runs.
    virtual void cancel() { _cancelled = true; }
    bool isCancelled() const { return _cancelled; }

private:
    bool _cancelled = false;
};

}  // namespace java::util
