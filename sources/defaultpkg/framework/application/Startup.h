// Brings the framework up one step in each tick, so that the loading bar keeps moving.
#pragma once

#include <array>

#include "defaultpkg/constants/CThreads.h"
#include "defaultpkg/framework/GameServices.h"
#include "java/lang/Thread.h"

namespace defaultpkg {

class Startup : public virtual GameServices {
public:
    /// Values of `_platformInitializationState`: fixed steps come first, then the progress of the first load.
    static constexpr int INIT_LOADING = 7;
    static constexpr int INIT_FINISHED = 20;

    static inline int _platformInitializationState = 0;
    static inline bool _platformInitialized = false;

    /// Makes one of `CThreads`. The runtime runs no threads, so views rely on their tick operations.
    static void startThread(int id, int priority);

    void hook_tickPlatformInitialization() override;

    /// The same initialisation in one blocking run.
    void runThread_Initialization() override;

    // These workers' jobs are done in ticks, or not needed.
    void run() override {}
    void runThread_OpenBrowser() override {}
    void runThread_VmStopDetection() override {}
    void runThread_ResourceLoader() override {}

protected:
    static void initStatics();
    static void releaseStatics() { _threads = {}; }

private:
    /// True once the initialisation has finished.
    static bool takeInitializationStep();

    static inline std::array<Reference<java::lang::Thread>, CThreads::COUNT> _threads;
};

}  // namespace defaultpkg
