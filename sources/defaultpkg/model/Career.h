// What the player has won and bought. All of it but the last three members is saved.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class Career {
public:
    static constexpr int MEDAL_SLOTS = 24;
    static constexpr int PLAYER_VEHICLE_COUNT = 4;

    static inline bool cheatsUsed = false;
    static inline int unlockedTracks = 0;    ///< a bit for each theme
    static inline int unlockedVehicles = 0;  ///< a bit for each vehicle
    static inline int playerMoney = 0;
    static inline int playerShopUnlockLevel = 0;
    static inline ArrayReference<char> trackMedals;      ///< by track
    static inline ArrayReference<char> playerShopItems;  ///< by item; not 0 when owned
    static inline int tutorialMessagesShown = 0;         ///< a bit for each message
    static inline ArrayReference<char> vehicleUpgrades;  ///< by vehicle, a bit for each of its two upgrades
    static inline int playerGameEndScreensShown = 0;

    // Saved with the options. Quirk: nothing sets them.
    static inline bool tutorialComplete = false;
    static inline bool careerSaved = false;

    static inline bool gameFileLoaded = false;
    static inline bool isCareerMode = false;

    /// The track of the next or the current race.
    static inline int track = 0;

    static bool ownsShopItem(int item) { return playerShopItems[item] != 0; }

    /// A theme that has no bit is locked.
    static bool isThemeUnlocked(int theme) {
        return theme >= 0 && theme < 32 && (unlockedTracks >> theme & 1);
    }

    static void startNewCareer();

    /// Every gain of money goes through here. It stops at the largest int: a purse near the top of the range
    /// would otherwise wrap round to a debt of two billion.
    static void addMoney(int amount);

protected:
    static void initStatics();
    static void releaseStatics() { trackMedals = playerShopItems = vehicleUpgrades = nullptr; }
};

}  // namespace defaultpkg
