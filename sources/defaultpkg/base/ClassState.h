// The guarded initialiser and finaliser that every class of the game has.
#pragma once

namespace defaultpkg {

/// A class with statics to set up declares `static void initStatics()` and `static void releaseStatics()`,
/// and makes this template a friend if they are not public. Any other class gets just the guard.
template <typename Self>
class ClassState {
public:
    static inline bool __initialized = false;

    static void __clinit() {
        if (__initialized) return;
        __initialized = true;  // first, so that initialisers may call one another
        Self::initStatics();
    }

    static void __clfinalize() {
        Self::releaseStatics();
        __initialized = false;
    }

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
