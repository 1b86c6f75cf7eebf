#include "defaultpkg/model/Career.h"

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

void Career::initStatics() {
    trackMedals = makeArray<char>(MEDAL_SLOTS);
    playerShopItems = makeArray<char>(CItem::COUNT);
    vehicleUpgrades = makeArray<char>(PLAYER_VEHICLE_COUNT);
    startNewCareer();

    track = 0;
    tutorialComplete = gameFileLoaded = isCareerMode = false;
}

}  // namespace defaultpkg
