#include "defaultpkg/framework/resources/LoadingViews.h"

#include <bit>

#include "defaultpkg/constants/CCustomResources.h"
#include "defaultpkg/constants/CResourceGroups.h"
#include "defaultpkg/framework/application/Persistence.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/RaceOptions.h"

namespace defaultpkg {
namespace {

using Load = CResourceGroups;
using Task = CCustomResources;

constexpr int STORE_BOTH = Task::STORE_OPTIONS | Task::STORE_CAREER;

void beginNewCareer() {
    Career::startNewCareer();
    Career::gameFileLoaded = true;
}

void resetGame() {
    beginNewCareer();
    Career::tutorialComplete = false;
    Persistence::optionsLoaded = true;
    RaceOptions::s_isTouchScreenSteeringEnabled = true;

    Persistence::storeGameData(Persistence::GAME_FILE_STORE);
    Persistence::storeGameData(Persistence::GAME_DATA_STORE);
}

}  // namespace

bool LoadingViews::tickLoadingWithAdditionalOutfits(int mask, int customTasks,
                                                    const ArrayReference<int>& outfits) {
    ResourceLoader::customResources = customTasks;
    if (!ResourceLoader::tickLoader(mask, outfits)) return false;

    ResourceLoader::customResources = 0;
    const bool failed = std::exchange(Persistence::saveFailed, false);
    ViewHandler::trigger(failed ? CEvents::TRIGGER_SAVE_FAILED : CEvents::TRIGGER_LOADED);
    return true;
}

void LoadingViews::hook_loadSplashResources() {
    if (ResourceLoader::tickLoader(Load::LOAD_SPLASH)) ViewHandler::trigger(CEvents::TRIGGER_LOADED);
}

void LoadingViews::hook_tickLoadSimpleOutro() {
    tickLoadingWithAdditionalOutfits(Load::LOAD_OUTRO, 0);
}

void LoadingViews::hook_tickLoadMenu() {
    tickLoadingWithAdditionalOutfits(Load::LOAD_MENU, Task::RESTORE_OPTIONS | Task::RESTORE_CAREER);
}

void LoadingViews::hook_tickLoadMenuAndSave() {
    Career::isCareerMode = false;
    tickLoadingWithAdditionalOutfits(Load::LOAD_MENU, STORE_BOTH);
}

void LoadingViews::hook_tickLoadGame() {
    tickLoadingWithAdditionalOutfits(Load::LOAD_RACE | _levelResourceGroup, Task::LOAD_LEVEL);
}

void LoadingViews::hook_tickLoadCareer() {
    tickLoadingWithAdditionalOutfits(Load::LOAD_MAP, Task::RESTORE_CAREER);
}

void LoadingViews::hook_tickLoadCareerAndSave() {
    tickLoadingWithAdditionalOutfits(Load::LOAD_MAP, STORE_BOTH);
}

void LoadingViews::hook_tickLoadShop() {
    tickLoadingWithAdditionalOutfits(Load::LOAD_SHOP, 0);
}

void LoadingViews::hook_tickLoadVehicleSelection() {
    tickLoadingWithAdditionalOutfits(Load::LOAD_VEHICLES, 0);
}

void LoadingViews::hook_tickLoadGameEndAnimation() {
    tickLoadingWithAdditionalOutfits(Load::LOAD_FINALE, 0);
}

void LoadingViews::hook_tickSaveOptions() {
    tickLoadingWithAdditionalOutfits(ResourceLoader::_resourceGroupsToLoadOld, Task::STORE_OPTIONS);
}

int LoadingViews::prepareCustomResourceLoading(int /*mask*/) {
    constexpr int TASK_BITS = 0xFFFFFF;
    constexpr int EXTRA_LEVEL_STEPS = 12;

    const int tasks = ResourceLoader::customResources & TASK_BITS;
    _customResourceTasks |= tasks;
    return std::popcount(static_cast<unsigned>(tasks)) + (tasks & Task::LOAD_LEVEL ? EXTRA_LEVEL_STEPS : 0);
}

bool LoadingViews::loadNextCustomResource() {
    const int lowest = _customResourceTasks & -_customResourceTasks;
    if (runCustomTask(lowest)) _customResourceTasks &= ~lowest;
    return _customResourceTasks == 0;
}

bool LoadingViews::runCustomTask(int task) {
    switch (task) {
        case Task::STORE_OPTIONS: Persistence::storeGameData(Persistence::GAME_DATA_STORE); break;
        case Task::RESTORE_OPTIONS: Persistence::restoreGameData(Persistence::GAME_DATA_STORE); break;
        case Task::STORE_CAREER: Persistence::storeGameData(Persistence::GAME_FILE_STORE); break;
        case Task::NEW_CAREER: beginNewCareer(); break;
        case Task::RESTORE_CAREER: Persistence::restoreGameData(Persistence::GAME_FILE_STORE); break;
        case Task::LOAD_LEVEL: return game().loadLevelStage();
        case Task::RESET_GAME: resetGame(); break;
        default: break;
    }
    return true;
}

}  // namespace defaultpkg
