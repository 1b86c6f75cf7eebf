#include "defaultpkg/model/Career.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "defaultpkg/constants/CItem.h"

namespace defaultpkg {

void Career::startNewCareer() {
    cheatsUsed = false;
    careerSaved = false;
    unlockedTracks = 1;
    unlockedVehicles = 1;
    playerMoney = 1;
    playerShopUnlockLevel = 0;
    tutorialMessagesShown = 0;
    playerGameEndScreensShown = 0;
    for (const auto& array : {trackMedals, playerShopItems, vehicleUpgrades}) array.fill(0);
}

void Career::addMoney(int amount) {
    using Limits = std::numeric_limits<int>;
    const std::int64_t sum = std::int64_t{playerMoney} + amount;
    playerMoney = static_cast<int>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

void Career::initStatics() {
    trackMedals = makeArray<char>(MEDAL_SLOTS);
    playerShopItems = makeArray<char>(CItem::COUNT);
    vehicleUpgrades = makeArray<char>(PLAYER_VEHICLE_COUNT);
    startNewCareer();

    track = 0;
    tutorialComplete = gameFileLoaded = isCareerMode = false;
}

}  // namespace defaultpkg
