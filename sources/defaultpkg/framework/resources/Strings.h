// The game's texts, and the loader's pass that makes them resident.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class Strings {
public:
    /// By id; null unless resident.
    static inline ArrayReference<Reference<String>> _loadedStrings;

    /// Null for a text that is not resident, and for a number that is no id.
    static Reference<String> getString(int id) {
        return _loadedStrings.hasIndex(id) ? _loadedStrings[id] : nullptr;
    }

    /// Finds where each text lies in the resource of the current language.
    static void _initStringSupport();

    /// Releases the texts that the current load does not need, and answers how many it has to read.
    static int _prepareStringResourceLoading();
    static void _openStringDataStreamIfNeeded();

    /// Reads at most one text; true when the pass is over.
    static bool _loadNextString();

protected:
    static void initStatics();
    static void releaseStatics();

private:
    static Reference<String> resourceName();
    static bool isStringWanted(int id);
    static void findNextString();
    static void readString(int id);

    /// By id, where its length field lies; 0 for a text that the resource lacks.
    static inline ArrayReference<int> _stringOffsets;
};

}  // namespace defaultpkg
