// The three splash screens. A painter answers true when its screen has had its time.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class ISplashSupport : public Interface<ISplashSupport, 0x7000002C>, public ClassState<ISplashSupport> {
public:
    virtual void loadSplash_ZVR() = 0;
    virtual bool paintSplash_ZVR(int elapsed) = 0;
    virtual void unloadSplash_ZVR() = 0;
    virtual void loadSplash_Halvora() = 0;
    virtual bool paintSplash_Halvora(int elapsed) = 0;
    virtual void unloadSplash_Halvora() = 0;
    virtual void loadSplash_Game() = 0;
    virtual bool paintSplash_Game(int elapsed) = 0;
    virtual void unloadSplash_Game() = 0;
    virtual void paintView_SplashScreensShown() = 0;
};

}  // namespace defaultpkg
