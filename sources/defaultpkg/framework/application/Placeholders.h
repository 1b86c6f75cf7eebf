// Classes that other handsets need, and of which this one keeps only the class state.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/constants/Config.h"

namespace defaultpkg {

struct AssertionFailedException : ClassState<AssertionFailedException> {};

struct DummyCanvas : ClassState<DummyCanvas> {};

struct Midp1PauseCanvas : ClassState<Midp1PauseCanvas> {
    static inline Reference<String> _STRINGS_TO_APPEND;

    static void initStatics() {
        Config::__clinit();
        _STRINGS_TO_APPEND = makeReference<String>(std::u16string(15, u' '));
    }

    static void releaseStatics() { _STRINGS_TO_APPEND = nullptr; }
};

}  // namespace defaultpkg
