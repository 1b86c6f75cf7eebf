// What is shown before the menus: the plain start-up views, the loading bar and the three splash screens.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class SplashScreens : public virtual GameServices {
public:
    /// Behind the splash screens, and behind every menu after them.
    static constexpr int BACKGROUND_COLOR = 0x43BDC8;

    static constexpr const char* ZVR_SPLASH_FILE = "/splash-zvr.png";
    static constexpr const char* HALVORA_SPLASH_FILE = "/splash-hlv.png";
    static constexpr const char* GAME_SPLASH_FILE = "/splash-game.png";

    /// The last splash screen has had its time.
    static inline bool _splashScreensShown = false;

    /// One frame of a splash screen; true once `duration` ms have passed.
    static bool paintSimpleSplash(int duration, int elapsed, int background);

    /// A total of 0 gives a full bar.
    static void _paintLoadingBar(const Reference<String>& label, int progress, int total);

    void paintView_InitialWait() override;
    void paintView_EnterInitialLoad() override;
    void paintView_EnterSplashScreens() override;
    void paintView_StartSplashShow() override;
    void paintView_SplashScreen() override;
    void paintView_SplashScreensShown() override;
    void paintView_Intro() override;
    void paintView_SimpleOutro() override;

    void hook_loadSplashScreen() override;
    void hook_unloadSplashScreen() override;
    bool hook_isSplashScreensToShow() override;
    bool hook_isPlatformInitializedAndSplashScreensShown() override;

    void loadSplash_ZVR() override;
    void loadSplash_Halvora() override;
    void loadSplash_Game() override;
    bool paintSplash_ZVR(int elapsed) override;
    bool paintSplash_Halvora(int elapsed) override;
    bool paintSplash_Game(int elapsed) override;
    void unloadSplash_ZVR() override { splash = nullptr; }
    void unloadSplash_Halvora() override { splash = nullptr; }
    void unloadSplash_Game() override { splash = nullptr; }

protected:
    static void initStatics();
    static void releaseStatics();

private:
    static inline Reference<Image> splash;
    static inline int _splashToShow = 0;
    static inline int _splashStartTime = 0;  ///< ms on the application clock

    /// Reserved: the fade goes by the clock.
    static constexpr int splashFader = 0;
};

}  // namespace defaultpkg
