// What each loading view loads, and the tasks that it runs: saving, restoring, resetting, loading the level.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class LoadingViews : public virtual GameServices {
public:
    /// The next stage of the level to load; 0 before the first.
    static inline int levelLoadingState = 0;

    /// The load bit of the next race's theme.
    static inline int _levelResourceGroup = 0;

    /// One tick of a loading view. On the last it raises the trigger that tells whether its saves worked.
    static bool tickLoadingWithAdditionalOutfits(int mask, int customTasks,
                                                 const ArrayReference<int>& outfits = nullptr);

    void hook_loadSplashResources() override;
    void hook_tickLoadSimpleOutro() override;
    void hook_tickLoadMenu() override;
    void hook_tickLoadMenuAndSave() override;
    void hook_tickLoadGame() override;
    void hook_tickLoadCareer() override;
    void hook_tickLoadCareerAndSave() override;
    void hook_tickLoadShop() override;
    void hook_tickLoadVehicleSelection() override;
    void hook_tickLoadGameEndAnimation() override;
    void hook_tickSaveOptions() override;

    int prepareCustomResourceLoading(int mask) override;
    bool loadNextCustomResource() override;

protected:
    static void initStatics() { levelLoadingState = _levelResourceGroup = _customResourceTasks = 0; }
    static void releaseStatics() {}

private:
    /// False when the task needs another step.
    static bool runCustomTask(int task);

    static inline int _customResourceTasks = 0;  ///< still to run
};

}  // namespace defaultpkg
