// Saves and restores the options and the career, a record store each.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class Persistence : public virtual GameServices {
public:
    static constexpr int OPTIONS_RECORD_SIZE = 6;
    static constexpr int GAME_FILE_RECORD_SIZE = 80;

    // Store names. The project's name is put before each, so the career's store has it twice.
    static inline Reference<String> GAME_DATA_STORE;
    static inline Reference<String> GAME_FILE_STORE;
    static inline Reference<String> LANGUAGE_DATA_STORE;

    /// 1 would steer by tilting. Nothing offers that choice.
    static inline int tiltControl = 0;

    static inline bool optionsLoaded = false;
    static inline bool isOptionsChanged = false;

    /// Set by a failed save, until the loading view has reported it.
    static inline bool saveFailed = false;

    static void storeGameData(const Reference<String>& name);

    /// A record that is missing, damaged or too short gives the defaults. The file of a damaged or short one
    /// is kept aside, as NAME.rs.damaged, and the next save starts a new one.
    static void restoreGameData(const Reference<String>& name);

    // Each of these answers the offset just past its record.
    static int storeOptions(const ArrayReference<char>& buffer, int offset);
    static int restoreOptions(const ArrayReference<char>& buffer, int offset);
    static int storeGameFile(const ArrayReference<char>& buffer, int offset);
    static int restoreGameFile(const ArrayReference<char>& buffer, int offset);

    int storePersistentData(const Reference<String>& name, const ArrayReference<char>& buffer,
                            int offset) override;
    int restorePersistentData(const Reference<String>& name, const ArrayReference<char>& buffer,
                              int offset) override;
    void restoringPersistentDataFailed(const Reference<String>& name) override;
    void storingPersistentDataFailed(const Reference<String>& /*name*/) override { saveFailed = true; }

    bool hook_isEnoughSpace() override;

protected:
    static void initStatics();
    static void releaseStatics() { GAME_DATA_STORE = GAME_FILE_STORE = LANGUAGE_DATA_STORE = nullptr; }
};

}  // namespace defaultpkg
