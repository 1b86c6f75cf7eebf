// The framework's two timer tasks.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"
#include "java/util/TimerTask.h"

namespace defaultpkg {

/// The game's heartbeat: one tick and one frame.
class TickerTask final : public Identified<TickerTask, 0x7000002D, java::util::TimerTask>,
                         public ClassState<TickerTask> {
public:
    void run() override;
};

/// Keeps a suspended game's picture fresh after a change of size. Quirk: it is never scheduled.
class RepaintTicker final : public Identified<RepaintTicker, 0x7000001A, java::util::TimerTask>,
                            public ClassState<RepaintTicker> {
public:
    void run() override;
};

}  // namespace defaultpkg
