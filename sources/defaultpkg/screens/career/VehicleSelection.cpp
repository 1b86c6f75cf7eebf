#include "defaultpkg/screens/career/VehicleSelection.h"

#include "defaultpkg/constants/CEvents.h"
#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/screens/career/Carousel.h"
#include "defaultpkg/screens/career/ToolTip.h"

namespace defaultpkg {
namespace {

constexpr int NO_VEHICLE = -1;

constexpr Carousel::Area PREVIOUS_BUTTON{53, 116, 92, 163};
constexpr Carousel::Area NEXT_BUTTON{383, 116, 422, 163};

constexpr PackedRect BACKDROP = packRect(42, 7, 389, 267);
constexpr PackedRect TICKER_FRAME = packRect(250, 218, 173, 52);
constexpr PackedRect TICKER_TEXT = packRect(273, 233, 129, 17);

constexpr int FIRST_PICK_X = 133;
constexpr int PLATE_TILE = 16;

int wrapped(int vehicle) {
    return vehicle & (VehicleSelection::SELECTABLE_VEHICLE_COUNT - 1);
}

Reference<String> nameOf(int vehicle) {
    return Strings::getString(CStrings::VEHICLE_NAME + vehicle);
}

void paintArrow(const Carousel::Area& area, int frame) {
    const ScopedElement button(area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1);
    Outfits::drawOutfit(COutfits::SELECT_ARROW, 0, 0, frame);
}

}  // namespace

void VehicleSelection::initStatics() {
    s_firstSelectedPlayer = s_secondSelectedPlayer = s_vehicleSelectionCursor = 0;
    s_isTagRace = s_firstTagTeamPlayerSelected = false;
    menuTick = 0;
}

void VehicleSelection::releaseStatics() {
    s_playerNameBackgroundCols = nullptr;
}

void VehicleSelection::hook_resetVehicleSelectionScreen() {
    AudioControl::stopMusic(0);
    resetVehicleSelectionScreen();
    AudioControl::playMusic(CSounds::MUSIC_MAP);
}

void VehicleSelection::resetVehicleSelectionScreen() {
    s_firstSelectedPlayer = s_secondSelectedPlayer = NO_VEHICLE;
    s_firstTagTeamPlayerSelected = false;
    if (!s_playerNameBackgroundCols) measureNamePlates();

    Carousel::stopCarousel();
    Carousel::s_targetItem = 0;
    showVehicle(0);
}

void VehicleSelection::measureNamePlates() {
    s_playerNameBackgroundCols = makeArray<int>(SELECTABLE_VEHICLE_COUNT);
    for (int vehicle = 0; vehicle < SELECTABLE_VEHICLE_COUNT; ++vehicle) {
        const int width = TextMetrics::stringWidth(CFonts::MEDIUM, nameOf(vehicle));
        s_playerNameBackgroundCols[vehicle] = (width + PLATE_TILE - 1) / PLATE_TILE + 2;  // and the two ends
    }
}

void VehicleSelection::showVehicle(int vehicle) {
    s_vehicleSelectionCursor = vehicle;
    ToolTip::setScrollerTextContent(Strings::getString(CStrings::VEHICLE_DESCRIPTION + vehicle),
                                    itemD3(TICKER_FRAME));
}

void VehicleSelection::hook_enterFirstPlayerVehicleSelection() {
    s_isTagRace = Database::readDatabase(CTables::TRACKS, Career::track, CTables::TRACK_MODE) ==
                  CLevelSettings::MODE_TEAM;
    if (s_firstTagTeamPlayerSelected) {
        showVehicle(s_firstSelectedPlayer);
        Carousel::s_targetItem = s_firstSelectedPlayer;
    }
    s_firstTagTeamPlayerSelected = false;
    Carousel::s_keyReleased = false;
}

void VehicleSelection::enterSecondPlayerVehicleSelection() {
    AudioControl::playSoundEffect(CSounds::VEHICLE_CHOSEN + s_vehicleSelectionCursor);
    s_firstTagTeamPlayerSelected = true;
    s_firstSelectedPlayer = s_vehicleSelectionCursor;

    int offered = 0;
    for (int vehicle = SELECTABLE_VEHICLE_COUNT - 1; vehicle >= 0; --vehicle) {
        if (vehicle != s_firstSelectedPlayer && !isVehicleLocked(vehicle)) offered = vehicle;
    }
    showVehicle(offered);
    Carousel::s_targetItem = offered;
    Carousel::s_keyReleased = false;
}

void VehicleSelection::hook_selectVehicle() {
    AudioControl::playSoundEffect(CSounds::VEHICLE_CHOSEN + s_vehicleSelectionCursor);
    (s_isTagRace ? s_secondSelectedPlayer : s_firstSelectedPlayer) = s_vehicleSelectionCursor;
}

bool VehicleSelection::hook_isAllVehiclesSelected() {
    return !s_isTagRace ||
           (s_firstTagTeamPlayerSelected && s_vehicleSelectionCursor != s_firstSelectedPlayer);
}

Reference<String> VehicleSelection::getListItemLabel_VehicleSelectMenu(int vehicle) {
    return nameOf(vehicle);
}

bool VehicleSelection::isVehicleLocked(int vehicle) {
    return vehicle != wrapped(vehicle) || (Career::unlockedVehicles >> vehicle & 1) == 0;
}

bool VehicleSelection::isTakenByFirstPick(int vehicle) {
    return s_isTagRace && s_firstTagTeamPlayerSelected && vehicle == s_firstSelectedPlayer;
}

VehicleSelection::Origin VehicleSelection::carouselOrigin() {
    if (!s_isTagRace) return {139, CItem::CHARACTER_ITEM_3_Y};
    if (!s_firstTagTeamPlayerSelected) return {FIRST_PICK_X, CItem::CHARACTER_ITEM_1_Y};
    return {175, CItem::CHARACTER_ITEM_2_Y};
}

void VehicleSelection::tickVehicleSelection() {
    const auto [x, y] = carouselOrigin();
    if (Carousel::s_scrollDirection == Carousel::SCROLL_NONE &&
        Carousel::isReleasedIn({x + 50, y + 50, x + 144, y + 144}))
        ViewHandler::trigger(CEvents::TRIGGER_TAPPED);

    if (const int step = Carousel::takeCarouselStep(PREVIOUS_BUTTON, NEXT_BUTTON)) {
        const int neighbour = wrapped(s_vehicleSelectionCursor + step);
        showVehicle(isTakenByFirstPick(neighbour) ? wrapped(neighbour + step) : neighbour);
    }
    Carousel::advanceCarousel(s_vehicleSelectionCursor);

    if (Carousel::s_lockVibrationTimer > 0) --Carousel::s_lockVibrationTimer;
}

void VehicleSelection::paintVehicleSelection() {
    paintVehicleSelectionBackground();
    ToolTip::paintScrollerText(COutfits::SELECT_TICKER, TICKER_FRAME, TICKER_TEXT);
}

void VehicleSelection::paintVehicleSelectionBackground() {
    constexpr int TILE_WIDTH = 55;
    constexpr int TILE_HEIGHT = 102;

    menuTick = (menuTick + 1) % 512;
    for (int x = 0; x < SCREEN_WIDTH; x += TILE_WIDTH) {
        for (int y = 0; y < SCREEN_HEIGHT; y += TILE_HEIGHT) Outfits::drawOutfit(COutfits::SELECT_TILE, x, y);
    }
    ToolTip::paintSelectionStyleBackgroundBorders(BACKDROP, ToolTip::FRAMED_BOX_COLOUR);

    paintArrow(PREVIOUS_BUTTON, 0);
    paintArrow(NEXT_BUTTON, 1);
    paintCarIcons();
    game().paintButtons();
}

void VehicleSelection::paintCarIcons() {
    const Reference<Graphics>& g = Drawing::graphics;
    if (isTakenByFirstPick(s_firstSelectedPlayer))
        paintSingleCarIcon(g, FIRST_PICK_X, CItem::CHARACTER_ITEM_1_Y, s_firstSelectedPlayer);

    const int step = Carousel::slideStep();
    const int shift = -step * VectorMath::lerp(0, SCREEN_WIDTH, Carousel::s_scrollOffset & 0xFF);
    const auto [x, y] = carouselOrigin();

    // The vehicles stand a screen apart.
    for (int place = -1; place <= 3; ++place) {
        const int vehicle = wrapped(Carousel::s_targetItem + place);
        paintSingleCarIcon(g, x + shift + place * SCREEN_WIDTH, y,
                           isTakenByFirstPick(vehicle) ? wrapped(vehicle + step) : vehicle);
    }
}

void VehicleSelection::paintSingleCarIcon(const Reference<Graphics>& g, int x, int y, int vehicle) {
    Outfits::drawOutfit(g, COutfits::VEHICLE_FRAME, x, y, 0);
    Outfits::drawOutfit(g, COutfits::VEHICLE_PICTURE + vehicle, x, y, 0);
    if (isVehicleLocked(vehicle))
        Outfits::drawOutfit(g, COutfits::VEHICLE_LOCK, x + 97 + Carousel::lockShakeOffset(), y + 97, 0);

    paintNamePlate(g, x + 147, y + 156, vehicle);
}

void VehicleSelection::paintNamePlate(const Reference<Graphics>& g, int centreX, int y, int vehicle) {
    enum Frame { LEFT_END, RIGHT_END, MIDDLE };

    if (!s_playerNameBackgroundCols) measureNamePlates();
    const int tiles = s_playerNameBackgroundCols[vehicle];
    const int left = centreX - tiles * PLATE_TILE / 2;
    for (int tile = 0; tile < tiles; ++tile) {
        const Frame frame = tile == 0 ? LEFT_END : tile == tiles - 1 ? RIGHT_END : MIDDLE;
        Outfits::drawOutfit(g, COutfits::NAME_PLATE + vehicle, left + tile * PLATE_TILE, y, frame);
    }
    TextDrawing::drawString(CFonts::MEDIUM, g, nameOf(vehicle), centreX, y + 13, ANCHOR_CENTER);
}

}  // namespace defaultpkg
