// The cheat codes, which work only where the application's properties allow them.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class Cheats : public virtual GameServices {
public:
    static inline Reference<String> JAD_PROPERTY_ENABLE_CHEATS;
    static inline Reference<String> JAD_VALUE_ENABLE_CHEATS_TRUE;
    static inline bool useCheats = false;

    static void initCheats();

    /// Takes a code as a number, or as it is typed: a digit to each four bits.
    void cheat(int code) override;
    bool hook_isCheatsUsed() override;

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
