#include "defaultpkg/framework/application/Startup.h"

#include <algorithm>

#include "defaultpkg/constants/CResourceGroups.h"
#include "defaultpkg/framework/audio/SoundOptions.h"
#include "defaultpkg/framework/audio/Sounds.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/framework/text/TextBoxes.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/framework/views/ViewHandler.h"

namespace defaultpkg {
namespace {

using java::lang::Thread;

void initSoundSupport() {
    Sounds::_loadAudioData();
    SoundOptions::_musicOn = AudioPlayer::canPlayMp3();
}

/// By state. The two idle steps let a frame be seen.
constexpr void (*FIXED_STEPS[Startup::INIT_LOADING])() = {
    [] {},
    Fonts::_initFontSupport,
    Outfits::_initOutfitSupport,
    TextBoxes::_initTextBoxSupport,
    initSoundSupport,
    Strings::_initStringSupport,
    [] {},
};

/// The state that shows how far the first load has come.
int stateOfProgress() {
    constexpr int SPAN = Startup::INIT_FINISHED - 1 - Startup::INIT_LOADING;

    const int total = ResourceLoader::progressBar[ResourceLoader::PROGRESS_TOTAL];
    const int done = ResourceLoader::progressBar[ResourceLoader::PROGRESS_DONE];
    return Startup::INIT_LOADING + (total > 0 ? std::clamp(SPAN * done / total, 0, SPAN) : 0);
}

}  // namespace

bool Startup::takeInitializationStep() {
    int& state = _platformInitializationState;
    if (state == INIT_FINISHED) return true;

    if (state < INIT_LOADING) {
        FIXED_STEPS[state++]();
        return false;
    }
    if (!ResourceLoader::tickLoader(CResourceGroups::LOAD_BOOT)) {
        state = std::max(state, stateOfProgress());
        return false;
    }

    state = INIT_FINISHED;
    _platformInitialized = true;
    Commands::refreshCommands();
    return true;
}

void Startup::hook_tickPlatformInitialization() {
    if (takeInitializationStep()) ViewHandler::trigger(CEvents::TRIGGER_PLATFORM_READY);
}

void Startup::runThread_Initialization() {
    Thread::sleep(500);
    while (!takeInitializationStep()) Thread::sleep(10);
}

void Startup::startThread(int id, int /*priority*/) {
    if (id < 0 || id >= CThreads::COUNT) return;
    _threads[id] = makeReference<Thread>(Instance);
    _threads[id]->start();
}

void Startup::initStatics() {
    CThreads::__clinit();
    _threads = {};
    _platformInitializationState = 0;
    _platformInitialized = false;
}

}  // namespace defaultpkg
