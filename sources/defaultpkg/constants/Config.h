// The texts that are built into the game, and the name that its files are called after.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

struct Config : ClassState<Config> {
    static inline Reference<String> LANGUAGE_NAMES;
    static inline Reference<String> DEFAULT_LANGUAGE;
    static inline Reference<String> START_BUTTON_LABEL;
    static inline Reference<String> MORE_BUTTON_LABEL;
    static inline Reference<String> ENABLE_SOUNDS_LABEL;
    static inline Reference<String> YES_BUTTON_LABEL;
    static inline Reference<String> POSITION_EXT_SECOND_LABEL;
    static inline Reference<String> POSITION_EXT_THIRD_LABEL;
    static inline Reference<String> PROJECT_NAME;
    static inline Reference<String> ACCEPT_BUTTON_LABEL;
    static inline Reference<String> SELECT_BUTTON_LABEL;
    static inline Reference<String> LANDSCAPE_NOT_SUPPORTED_LABEL;
    static inline Reference<String> NO_BUTTON_LABEL;
    static inline Reference<String> POSITION_EXT_FIRST_LABEL;
    static inline Reference<String> RESUME_BUTTON_LABEL;
    static inline Reference<String> EXIT_BUTTON_LABEL;
    static inline Reference<String> BACK_BUTTON_LABEL;
    static inline Reference<String> POSITION_EXT_DEFAULT_LABEL;
    static inline Reference<String> PAUSE_LABEL;
    static inline Reference<String> LOADING_LABEL;

    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
