// The one seam between the program and the machine.
#pragma once

#include <memory>

#include "com/halvora/platform/host/AudioOutput.h"
#include "com/halvora/platform/host/Clock.h"
#include "com/halvora/platform/host/Files.h"
#include "com/halvora/platform/host/LinkOpener.h"
#include "com/halvora/platform/host/Log.h"
#include "com/halvora/platform/host/RunLoop.h"
#include "com/halvora/platform/host/Screen.h"
#include "com/halvora/platform/host/TreeFiles.h"

namespace com::halvora::platform::host {

/// While a host lives, the functions below reach its services. There is at most one at a time.
class Host {
public:
    struct Services {
        std::unique_ptr<Clock> clock;
        std::unique_ptr<Files> files;
        std::unique_ptr<Screen> screen;
        std::unique_ptr<AudioOutput> audio;
        std::unique_ptr<LinkOpener> linkOpener;
        std::unique_ptr<TreeFiles> treeFiles;  ///< the plain one when none is given
    };

    explicit Host(Services services);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    virtual ~Host();

    Services& services() { return _services; }
    RunLoop& runLoop() { return _runLoop; }

    /// Fires timers and delivers input, asleep in between, until the run loop is asked to quit.
    void run(InputListener& listener);

private:
    Services _services;
    RunLoop _runLoop;
};

Clock& clock();
RunLoop& runLoop();
Files& files();
Screen& screen();
AudioOutput& audio();
LinkOpener& linkOpener();
TreeFiles& treeFiles();

/// Gives the whole pages of freed heap blocks back to the system. For the moment after a large set of blocks
/// is freed and before the next is built, so that the heap's peak does not keep what went before.
void releaseFreeMemory();

}  // namespace com::halvora::platform::host
