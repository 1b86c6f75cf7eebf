// Makes the resources of a load mask resident, a few steps in each tick, and releases all others.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "defaultpkg/framework/resources/Resources.h"

namespace defaultpkg {

/// A load runs four passes in turn: images, sounds, strings and the game's custom tasks.
class ResourceLoader {
public:
    /// The entries of `progressBar`.
    static constexpr int PROGRESS_TOTAL = 0;
    static constexpr int PROGRESS_DONE = 1;
    static inline ArrayReference<int> progressBar;

    /// The mask and the further outfits that the resident resources were chosen by.
    static inline int _resourceGroupsToLoadOld = 0;
    static inline ArrayReference<int> _additionalOutfitsToLoad;

    /// Makes the next load choose its resources anew, whatever its mask.
    static inline bool _forceTicker = false;

    /// The custom tasks that the current loading view asks for.
    static inline int customResources = 0;

    // What the running pass reads from, where in it, and which resource it looks at next.
    static inline Reference<DataInputStream> _resourceStream;
    static inline int _alreadySkippedBytes = 0;
    static inline int _nextResourceToLoad = 0;

    /// One tick of a load; true on the tick that completes it. A load takes a second at least, and waits for
    /// silence.
    static bool tickLoader(int mask, const ArrayReference<int>& outfits = nullptr) {
        return _tickLoaderImpl(mask, outfits);
    }

    static bool isLoadRunning() { return _isPrepareCustomResourceLoadingCalled; }

    // For the passes.

    /// Whether the current mask needs a resource, by the table that gives the groups of its kind.
    static bool isResourceNeeded(int groupTable, int id);
    static void countStep() { ++progressBar[PROGRESS_DONE]; }

    /// Opens the pass's stream and goes back to its first resource. False when a stream is open already.
    static bool openPassStream(const Reference<String>& name);
    static void closePassStream();

protected:
    static void initStatics();
    static void releaseStatics();

private:
    struct Progress {
        int total, done;
    };

    static bool _tickLoaderImpl(int mask, const ArrayReference<int>& outfits);
    static bool _loadNextResource();

    static bool waitsForSilence();
    static void beginLoad(int mask);
    static bool hasSelectionChanged(int mask, const ArrayReference<int>& outfits);
    static void preparePasses(int mask, const ArrayReference<int>& outfits);
    static void setProgress(Progress progress);

    static inline bool _isPrepareCustomResourceLoadingCalled = false;
    static inline std::int64_t _groupsLoadStartTime = 0;

    // What the running load began with.
    static inline int _loadMask = 0;
    static inline int _loadTasks = 0;

    static inline bool _outfitsLoaded = false;
    static inline bool _soundsLoaded = false;
    static inline bool _stringsLoaded = false;
    static inline bool _customResourcesLoaded = false;

    /// The counts of a load that is waiting for silence.
    static inline std::optional<Progress> _heldProgress;
};

}  // namespace defaultpkg
