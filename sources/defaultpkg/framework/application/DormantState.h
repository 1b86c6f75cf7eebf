// The framework's state for features that this game does without. Nothing reads it.
#pragma once

#include "defaultpkg/base/Runtime.h"
#include "java/util/Hashtable.h"

namespace defaultpkg {

class DormantState {
public:
    // Everything runs on one thread, so no lock is ever taken.
    static inline Reference<Object> ZEPHLAN_LOCK, POINTER_LOCK;

    // The host pauses the sound of a suspended game by itself.
    static inline bool pauseSounds = true;

    // The debug console and the frame-rate display.
    static constexpr const char* _ASSERTION_FAILED_MSG = "Assertion failed";
    static constexpr const char* _EXCEPTION_OCCURRED_MSG = "Exception occurred";
    static inline bool _debugConsoleVisible = false;
    static inline int _currentMessageNumber = 0;
    static inline ArrayReference<ArrayReference<Reference<String>>> _debugMessages;
    static inline ArrayReference<int> _frameRateTimeStamps;
    static inline Reference<String> _frameRateStr;

    // Buffered keys. The buffers have no room.
    static inline ArrayReference<short> _keyEventBuffer;
    static inline ArrayReference<int> _keyDebugEventBuffer, _keyDebugCodeBuffer;
    static inline ArrayReference<char> _keysPressedInKeyEventBuffer;
    static inline int _keyEventBufferReadIndex = -1;
    static inline int _nextKeyBufferIndex = 0;

    // Loading on a thread.
    static inline ArrayReference<char> _resourceGroupsToLoadLoader, _oldLoaderStrings;
    static inline ArrayReference<int> _loadingThreadAdditionalOutfits;
    static inline Reference<java::util::Hashtable> _resourceHashtable;
    static inline int _oldStrings = 0;
    static inline int tickLoadCounter = 0;

    // Browsers that open only once the game has ended.
    static inline Reference<String> _exitUrl, _browserUrl, browserAfterExitMsg, browserNoBrowserMsg;
    static inline int browserStatus = 0;
    static inline int browserTheme = 0;

protected:
    static void initStatics() {
        ZEPHLAN_LOCK = makeReference<Object>();
        POINTER_LOCK = makeReference<Object>();
        _keyEventBuffer = makeArray<short>(0);
        _keyDebugEventBuffer = makeArray<int>(0);
        _keyDebugCodeBuffer = makeArray<int>(0);
    }

    static void releaseStatics() {
        ZEPHLAN_LOCK = POINTER_LOCK = nullptr;
        _keyEventBuffer = nullptr;
        _keyDebugEventBuffer = _keyDebugCodeBuffer = nullptr;
    }
};

}  // namespace defaultpkg
