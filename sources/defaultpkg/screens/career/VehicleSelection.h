// Picking a vehicle before a race, or two for a team race.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class VehicleSelection : public virtual GameServices {
public:
    static constexpr int SELECTABLE_VEHICLE_COUNT = 4;

    // Vehicles count from 0 here; -1 is none.
    static inline int s_firstSelectedPlayer = 0;
    static inline int s_secondSelectedPlayer = 0;
    static inline int s_vehicleSelectionCursor = 0;
    static inline bool s_isTagRace = false;
    static inline bool s_firstTagTeamPlayerSelected = false;

    void hook_resetVehicleSelectionScreen() override;
    void hook_enterFirstPlayerVehicleSelection() override;
    void hook_enterSecondPlayerVehicleSelection() override { enterSecondPlayerVehicleSelection(); }
    void hook_tickVehicleSelection() override { tickVehicleSelection(); }
    void hook_selectVehicle() override;
    bool hook_isCurrentVehicleLocked() override { return isVehicleLocked(s_vehicleSelectionCursor); }
    bool hook_isAllVehiclesSelected() override;
    void paintView_VehicleSelection() override { paintVehicleSelection(); }

    Reference<String> getListItemLabel_VehicleSelectMenu(int vehicle) override;
    int getListItemStatus_VehicleSelectMenu(int vehicle) override { return isVehicleLocked(vehicle) ? 1 : 0; }

    static void resetVehicleSelectionScreen();
    static void enterSecondPlayerVehicleSelection();
    static void tickVehicleSelection();

    static void paintVehicleSelection();
    static void paintVehicleSelectionBackground();
    static void paintCarIcons();
    static void paintSingleCarIcon(const Reference<Graphics>& g, int x, int y, int vehicle);

protected:
    static void initStatics();
    static void releaseStatics();

private:
    struct Origin {
        int x, y;
    };

    static bool isVehicleLocked(int vehicle);
    static bool isTakenByFirstPick(int vehicle);
    static void showVehicle(int vehicle);
    static void measureNamePlates();
    static Origin carouselOrigin();
    static void paintNamePlate(const Reference<Graphics>& g, int centreX, int y, int vehicle);

    static inline ArrayReference<int> s_playerNameBackgroundCols;  ///< width of each name plate, in tiles
    static inline int menuTick = 0;                                ///< counts paints, round from 0 to 511
};

}  // namespace defaultpkg
