#include "defaultpkg/framework/resources/ResourceLoader.h"

#include <algorithm>

#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/audio/Sounds.h"
#include "defaultpkg/framework/drawing/OutfitLoader.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {

bool ResourceLoader::_tickLoaderImpl(int mask, const ArrayReference<int>& outfits) {
    constexpr int SHORTEST_LOAD_MS = 1000;

    if (waitsForSilence()) return false;

    if (!isLoadRunning() || mask != _loadMask || customResources != _loadTasks) {
        beginLoad(mask);
        return false;
    }
    if (hasSelectionChanged(mask, outfits)) {
        preparePasses(mask, outfits);
        return false;
    }

    const std::int64_t tickStart = Clock::getCurrentTime();
    if (_outfitsLoaded && _soundsLoaded && _stringsLoaded && _customResourcesLoaded) {
        _isPrepareCustomResourceLoadingCalled = tickStart - _groupsLoadStartTime < SHORTEST_LOAD_MS;
        return !isLoadRunning();
    }

    while (_loadNextResource() && Clock::getCurrentTime() - tickStart < Timing::tickInterval) {
    }
    return false;
}

bool ResourceLoader::waitsForSilence() {
    if (AudioControl::_isAnySoundPlaying()) {
        if (!_heldProgress) _heldProgress = {progressBar[PROGRESS_TOTAL], progressBar[PROGRESS_DONE]};
        setProgress({1, 0});
        return true;
    }
    if (_heldProgress) setProgress(*std::exchange(_heldProgress, std::nullopt));
    return false;
}

void ResourceLoader::beginLoad(int mask) {
    // The passes of a load that was given up half way must start over.
    if (isLoadRunning()) _forceTicker = true;
    closePassStream();

    _isPrepareCustomResourceLoadingCalled = true;
    _groupsLoadStartTime = Clock::getCurrentTime();
    _loadMask = mask;
    _loadTasks = customResources;
    Database::_loadDatabaseTables(mask);

    const int customSteps = game().prepareCustomResourceLoading(mask);
    _customResourcesLoaded = customSteps == 0;
    setProgress({std::max(customSteps, 1), 0});
}

bool ResourceLoader::hasSelectionChanged(int mask, const ArrayReference<int>& outfits) {
    return _forceTicker || mask != _resourceGroupsToLoadOld || !outfits != !_additionalOutfitsToLoad ||
           !std::ranges::equal(outfits.span(), _additionalOutfitsToLoad.span());
}

void ResourceLoader::preparePasses(int mask, const ArrayReference<int>& outfits) {
    closePassStream();
    _forceTicker = false;
    _resourceGroupsToLoadOld = mask;
    _additionalOutfitsToLoad = outfits ? arrayFrom<int>(outfits.span()) : nullptr;

    const int customSteps = _customResourcesLoaded ? 0 : progressBar[PROGRESS_TOTAL];
    const int images = OutfitLoader::_prepareOutfitResourceLoading();
    const int sounds = Sounds::_prepareSoundResourceLoading();
    const int strings = Strings::_prepareStringResourceLoading();

    _outfitsLoaded = images == 0;
    _soundsLoaded = sounds == 0;
    _stringsLoaded = strings == 0;
    progressBar[PROGRESS_TOTAL] = customSteps + images + sounds + strings;
}

bool ResourceLoader::_loadNextResource() {
    if (!_outfitsLoaded) {
        _outfitsLoaded = OutfitLoader::_loadNextImage();
    } else if (!_soundsLoaded) {
        Sounds::_openSoundDataStreamIfNeeded();
        _soundsLoaded = Sounds::_loadNextSound();
    } else if (!_stringsLoaded) {
        Strings::_openStringDataStreamIfNeeded();
        _stringsLoaded = Strings::_loadNextString();
    } else if (!_customResourcesLoaded) {
        _customResourcesLoaded = game().loadNextCustomResource();
    } else {
        return false;
    }
    return true;
}

bool ResourceLoader::isResourceNeeded(int groupTable, int id) {
    return Database::isGroupNeeded(Database::readDatabase(groupTable, id, 0), _resourceGroupsToLoadOld);
}

bool ResourceLoader::openPassStream(const Reference<String>& name) {
    if (_resourceStream) return false;

    _resourceStream = Resources::openResource(name);
    _alreadySkippedBytes = 0;
    _nextResourceToLoad = 0;
    return true;
}

void ResourceLoader::closePassStream() {
    if (_resourceStream) _resourceStream->close();
    _resourceStream = nullptr;
}

void ResourceLoader::setProgress(Progress progress) {
    progressBar[PROGRESS_TOTAL] = progress.total;
    progressBar[PROGRESS_DONE] = progress.done;
}

void ResourceLoader::initStatics() {
    releaseStatics();
    progressBar = makeArray<int>(2);
    _resourceGroupsToLoadOld = customResources = _loadMask = _loadTasks = 0;
    _alreadySkippedBytes = _nextResourceToLoad = 0;
    _groupsLoadStartTime = 0;
    _forceTicker = _isPrepareCustomResourceLoadingCalled = false;
    _outfitsLoaded = _soundsLoaded = _stringsLoaded = _customResourcesLoaded = false;
    _heldProgress.reset();
}

void ResourceLoader::releaseStatics() {
    progressBar = _additionalOutfitsToLoad = nullptr;
    _resourceStream = nullptr;
}

}  // namespace defaultpkg
