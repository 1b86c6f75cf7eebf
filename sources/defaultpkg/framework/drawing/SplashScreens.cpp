#include "defaultpkg/framework/drawing/SplashScreens.h"

#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/framework/application/Startup.h"
#include "defaultpkg/framework/drawing/DecoratedBox.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/resources/Resources.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {

namespace {

constexpr int WHITE = 0xFFFFFF;

// Milliseconds.
constexpr int FIRST_SPLASH_DURATION = 2500;
constexpr int SPLASH_DURATION = 2000;
constexpr int FADE_DURATION = 500;

constexpr PackedRect LOADING_LABEL = packRect(40, 100, 398, 28);
constexpr PackedRect LOADING_BAR = packRect(40, 134, 398, 18);

struct Splash {
    void (ISplashSupport::*load)();
    bool (ISplashSupport::*paint)(int elapsed);
    void (ISplashSupport::*unload)();
};

constexpr Splash SPLASHES[] = {
    {&ISplashSupport::loadSplash_ZVR, &ISplashSupport::paintSplash_ZVR, &ISplashSupport::unloadSplash_ZVR},
    {&ISplashSupport::loadSplash_Halvora, &ISplashSupport::paintSplash_Halvora,
     &ISplashSupport::unloadSplash_Halvora},
    {&ISplashSupport::loadSplash_Game, &ISplashSupport::paintSplash_Game, &ISplashSupport::unloadSplash_Game},
};
constexpr int LAST_SPLASH = std::ssize(SPLASHES) - 1;

void fillScreenOnFullRepaint(int rgb) {
    if (ViewPainting::isFullRepaint()) Drawing::fillScreen(rgb);
}

/// `weight` of 256 parts of the way from white to the colour.
int fadeFromWhite(int rgb, int weight) {
    int faded = 0;
    for (const int shift : {16, 8, 0}) {
        const int distance = 0xFF - (rgb >> shift & 0xFF);
        faded |= (0xFF - (distance * weight + 255) / 256) << shift;
    }
    return faded;
}

}  // namespace

void SplashScreens::initStatics() {
    releaseStatics();
    _splashScreensShown = false;
    _splashToShow = 0;
    _splashStartTime = 0;
}

void SplashScreens::releaseStatics() {
    splash = nullptr;
}

void SplashScreens::paintView_InitialWait() {
    fillScreenOnFullRepaint(WHITE);
}

void SplashScreens::paintView_EnterSplashScreens() {
    fillScreenOnFullRepaint(WHITE);
}

void SplashScreens::paintView_StartSplashShow() {
    fillScreenOnFullRepaint(WHITE);
}

void SplashScreens::paintView_SplashScreensShown() {
    fillScreenOnFullRepaint(BACKGROUND_COLOR);
}

void SplashScreens::paintView_Intro() {
    Drawing::fillScreen(BACKGROUND_COLOR);
}

void SplashScreens::paintView_SimpleOutro() {
    Drawing::useItem(BACKGROUND_COLOR);
}

void SplashScreens::paintView_EnterInitialLoad() {
    fillScreenOnFullRepaint(WHITE);
    _paintLoadingBar(nullptr, Startup::_platformInitializationState, Startup::INIT_FINISHED);
}

void SplashScreens::_paintLoadingBar(const Reference<String>& label, int progress, int total) {
    if (total == 0) progress = total = 1;

    if (label && Startup::_platformInitialized) {
        const ScopedElement element(LOADING_LABEL);
        TextDrawing::drawItemName(CFonts::PLATFORM_DARK, label, ANCHOR_CENTER);
    }

    const ScopedElement bar(LOADING_BAR);
    DecoratedBox::_drawDecoratedBackground(false, false);

    // The first eighth is filled from the start.
    const int filled = (7 * Drawing::cw * progress / total + Drawing::cw) / 8;
    Drawing::saveClip(Drawing::graphics);
    Drawing::setClip(Drawing::graphics, 0, 0, filled, Drawing::ch);
    DecoratedBox::_drawDecoratedBackground(true, false);
    Drawing::restoreClip(Drawing::graphics);
}

void SplashScreens::paintView_SplashScreen() {
    const int elapsed = Timing::getGlobalTime() - _splashStartTime;
    if (!(this->*SPLASHES[_splashToShow].paint)(elapsed)) return;

    if (_splashToShow < LAST_SPLASH) {
        hook_unloadSplashScreen();
        ++_splashToShow;
        ViewPainting::requestRepaint(true);
        hook_loadSplashScreen();
    } else if (!_splashScreensShown) {
        // The last screen stays until the view changes, which this may allow.
        _splashScreensShown = true;
        Commands::refreshCommands();
    }
}

bool SplashScreens::paintSimpleSplash(int duration, int elapsed, int background) {
    const ScopedElement screen(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    Drawing::useItem(background);
    Drawing::graphics->drawImage(splash, Drawing::cw / 2, Drawing::ch / 2, ANCHOR_CENTER);
    game().paintButtons();
    return elapsed >= duration;
}

bool SplashScreens::paintSplash_ZVR(int elapsed) {
    if (elapsed >= FADE_DURATION) return paintSimpleSplash(FIRST_SPLASH_DURATION, elapsed, BACKGROUND_COLOR);

    const int fraction = elapsed * 0x10000 / FADE_DURATION;
    Drawing::fillScreen(fadeFromWhite(BACKGROUND_COLOR, fraction * 255 / 0x10000));
    return false;
}

bool SplashScreens::paintSplash_Halvora(int elapsed) {
    return paintSimpleSplash(SPLASH_DURATION, elapsed, BACKGROUND_COLOR);
}

bool SplashScreens::paintSplash_Game(int elapsed) {
    return paintSimpleSplash(SPLASH_DURATION, elapsed, BACKGROUND_COLOR);
}

void SplashScreens::hook_loadSplashScreen() {
    (this->*SPLASHES[_splashToShow].load)();
    _splashStartTime = Timing::getGlobalTime();
}

void SplashScreens::hook_unloadSplashScreen() {
    (this->*SPLASHES[_splashToShow].unload)();
}

bool SplashScreens::hook_isSplashScreensToShow() {
    return !_splashScreensShown;
}

bool SplashScreens::hook_isPlatformInitializedAndSplashScreensShown() {
    return Startup::_platformInitialized && _splashScreensShown;
}

void SplashScreens::loadSplash_ZVR() {
    splash = Resources::loadImage(String::fromUtf8(ZVR_SPLASH_FILE));
}

void SplashScreens::loadSplash_Halvora() {
    splash = Resources::loadImage(String::fromUtf8(HALVORA_SPLASH_FILE));
}

void SplashScreens::loadSplash_Game() {
    splash = Resources::loadImage(String::fromUtf8(GAME_SPLASH_FILE));
}

}  // namespace defaultpkg
