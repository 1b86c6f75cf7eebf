#include "defaultpkg/world/Level.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "com/halvora/platform/host/Log.h"
#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/framework/resources/LoadingViews.h"
#include "defaultpkg/framework/resources/Resources.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/race/ComputerDrivers.h"
#include "defaultpkg/world/Fences.h"
#include "defaultpkg/world/LevelGrid.h"
#include "defaultpkg/world/RaceScene.h"
#include "defaultpkg/world/StaticObjects.h"

namespace defaultpkg {
namespace {

namespace host = com::halvora::platform::host;

enum Stage {
    MAP,
    WALLS,
    ROUTES,
    CHECKPOINTS,
    UNUSED_BLOCK,
    START_POINTS,
    THINGS,
    PAUSE,
    FIRST_3D,
    STAGE_COUNT = 13
};

// The types of thing. All others are decorations.
constexpr int CRATE = 1;
constexpr int BARREL = 2;
constexpr int FIRST_DECORATION = 3;

/// A decoration that comes this close to an earlier one is dropped; in normalised units.
constexpr int DECORATION_CLEARANCE = 4;

ArrayReference<int> cellsOfType(const std::vector<int>& things, int type) {
    std::vector<int> cells;
    for (const int thing : things) {
        if (thing >> 16 == type) cells.push_back(thing & 0xFFFF);
    }
    return arrayFrom<int>(cells);
}

}  // namespace

void Level::initStatics() {
    preloadLevel();
    s_currentLevelIndex = s_levelWidthInWorldCoords = s_levelHeightInWorldCoords = 0;
    s_fileOffset = s_recordLength = 0;
}

void Level::preloadLevel() {
    s_tiles = s_originalTiles = nullptr;
    s_checkPoints = s_startPoints = nullptr;
    s_crates = s_barrels = s_decorations = nullptr;
    s_colCount = s_rowCount = s_colShift = 0;
    s_numCheckpointVertices = s_numCrates = s_numBarrels = s_numDecorations = 0;

    LevelGrid::dropGrid();
    ComputerDrivers::dropAiRoutes();
}

bool Level::loadLevel() {
    int& stage = LoadingViews::levelLoadingState;
    if (runStage(stage)) ++stage;
    return stage >= STAGE_COUNT;
}

/// False for a stage that has to be run again.
bool Level::runStage(int stage) {
    switch (stage) {
        case MAP: loadMap(); break;
        case WALLS: LevelGrid::loadCollisionModel(); break;
        case ROUTES: ComputerDrivers::loadAiRoutes(); break;
        case CHECKPOINTS: loadCheckpoints(); break;
        case UNUSED_BLOCK: readShorts(readByte()); break;
        case START_POINTS: loadStartPoints(); break;
        case THINGS: loadThings(); break;
        case PAUSE: break;
        default:
            return stage >= STAGE_COUNT || RaceScene::init3d(stage - FIRST_3D) ||
                   !RaceScene::isStepwise(stage - FIRST_3D);
    }
    return true;
}

void Level::loadMap() {
    preloadLevel();
    s_currentLevelIndex = Database::readDatabase(CTables::TRACKS, Career::track, CTables::TRACK_LEVEL);
    s_recordLength = Resources::loadResourceToResourceBuffer(String::fromUtf8(LEVELS_RESOURCE),
                                                             s_currentLevelIndex, false);
    s_fileOffset = 0;

    s_colCount = readByte();
    s_rowCount = readByte();
    s_colShift = getShift(s_colCount);
    if (s_colCount < LevelGrid::GRID_CELL_COLUMNS || s_colShift < 0)
        stopOnBrokenLevel("its columns are not a power of two from 8 to 128");
    if (s_rowCount == 0 || s_rowCount % LevelGrid::GRID_CELL_ROWS != 0)
        stopOnBrokenLevel("its rows are not a multiple of 5");

    s_levelWidthInWorldCoords = s_colCount * LevelGrid::CELL_SIZE;
    s_levelHeightInWorldCoords = s_rowCount * LevelGrid::CELL_SIZE;
    s_tiles = makeArray<char>(s_colCount * s_rowCount);
    for (char& tile : s_tiles) tile = static_cast<char>(readByte());
}

void Level::loadCheckpoints() {
    s_numCheckpointVertices = readByte();
    if (s_numCheckpointVertices < 2) stopOnBrokenLevel("it has no checkpoint line");
    s_checkPoints = readShorts(s_numCheckpointVertices);
}

void Level::loadStartPoints() {
    s_startPoints = readShorts(RaceState::CAR_COUNT);
}

/// Quirk: a level without things gets no fences either.
void Level::loadThings() {
    std::vector<int> things(static_cast<std::size_t>(readUnsignedShort()));
    if (things.empty()) return;
    std::ranges::generate(things, readThing);

    s_crates = cellsOfType(things, CRATE);
    s_barrels = cellsOfType(things, BARREL);
    s_numCrates = s_crates.length();
    s_numBarrels = s_barrels.length();
    if (s_numCrates + s_numBarrels > StaticObjects::STATIC_OBJECT_CAPACITY)
        stopOnBrokenLevel("it has more than 64 crates and barrels");

    s_numDecorations = static_cast<int>(things.size()) - s_numCrates - s_numBarrels;
    int next = Fences::generateCollisionItems();
    for (const int thing : things) {
        const int type = thing >> 16;
        if (type == CRATE || type == BARREL) continue;

        const Vector cell{LevelGrid::getPackedVertex_x(thing) << 16, LevelGrid::getPackedVertex_y(thing)
                                                                         << 16};
        if (Fences::tryPlaceDecoration(next, type - FIRST_DECORATION, cell, DECORATION_CLEARANCE)) ++next;
    }
    LevelGrid::placeThingsToSubdivision();
}

/// A signed type above a packed cell.
int Level::readThing() {
    const int type = readUnsignedShort();
    const int cell = readUnsignedShort();
    if (LevelGrid::getPackedVertex_x(cell) >= s_colCount || LevelGrid::getPackedVertex_y(cell) >= s_rowCount)
        stopOnBrokenLevel("one of its things lies off the map");
    return type << 16 | cell;
}

int Level::readByte() {
    if (s_fileOffset >= s_recordLength) stopOnBrokenLevel("it is missing or cut short");
    return Resources::resourceBuffer[s_fileOffset++] & 0xFF;
}

int Level::readUnsignedShort() {
    const int high = readByte();
    return high << 8 | readByte();
}

ArrayReference<std::int16_t> Level::readShorts(int count) {
    const auto values = makeArray<std::int16_t>(count);
    for (std::int16_t& value : values) value = static_cast<std::int16_t>(readUnsignedShort());
    return values;
}

int Level::getShift(int value) {
    const auto bits = static_cast<unsigned>(value);
    return bits <= 256 && std::has_single_bit(bits) ? std::countr_zero(bits) : -1;
}

int Level::getMaterial(int column, int row) {
    struct Run {
        int end;
        int material;
    };
    static constexpr Run RUNS[] = {{10, 0}, {40, 1}, {50, 2}, {51, 3}, {52, 5}, {64, 0}};

    const int entry = tileAt(std::clamp(column, 0, s_colCount - 1), std::clamp(row, 0, s_rowCount - 1)) & 63;
    return std::ranges::upper_bound(RUNS, entry, {}, &Run::end)->material;
}

Vector Level::positionOf(int packed, bool normalised) {
    const int x = LevelGrid::getPackedVertex_x(packed);
    const int y = LevelGrid::getPackedVertex_y(packed);
    if (!normalised) return {LevelGrid::getCellCenter(x), LevelGrid::getCellCenter(y)};

    // Quirk: they were encoded in 256ths.
    return {VectorMath::lerpF(0, s_levelWidthInWorldCoords, FixedPoint::fraction(x, 255)),
            VectorMath::lerpF(0, s_levelHeightInWorldCoords, FixedPoint::fraction(y, 255))};
}

int Level::themeArt() {
    // The last theme borrows the art of the first.
    const int theme = Database::readDatabase(CTables::TRACKS, Career::track, CTables::TRACK_THEME);
    return theme == CLevelSettings::THEME_ART_COUNT
               ? 0
               : std::clamp(theme, 0, CLevelSettings::THEME_ART_COUNT - 1);
}

void Level::stopOnBroken(const Reference<String>& resource, const char* fault) {
    host::exitWith("cannot race with %s: %s", resource->toUtf8().c_str(), fault);
}

void Level::stopOnBrokenLevel(const char* fault) {
    stopOnBroken("entry "_s + s_currentLevelIndex + " of " + LEVELS_RESOURCE, fault);
}

}  // namespace defaultpkg
