#include "tests/race/Arena.h"

#include "defaultpkg/race/ComputerDrivers.h"
#include "defaultpkg/world/ChaseCamera.h"
#include "defaultpkg/world/DynamicObjects.h"
#include "defaultpkg/world/TrackVisibility.h"
#include "tools/drive/Races.h"

namespace defaultpkg {

namespace {

std::int16_t pack(int column, int row) {
    return static_cast<std::int16_t>(column << 8 | row);
}

template <typename T>
void append(ArrayReference<T>& array, int& count, int value) {
    std::vector<T> values(array.begin(), array.end());
    values.push_back(static_cast<T>(value));
    array = arrayFrom<T>(values);
    count = array.length();
}

void clearField() {
    Level::s_tiles.fill(0);
    Level::s_crates = Level::s_barrels = nullptr;
    Level::s_numCrates = Level::s_numBarrels = 0;
    for (Reference<LevelSubdivisionCell>& cell : LevelGrid::s_levelSubdivision)
        cell = makeReference<LevelSubdivisionCell>();

    Level::s_startPoints = arrayOf<std::int16_t>({pack(20, 22), pack(8, 40), pack(26, 50), pack(45, 40)});
}

void layOutCourse(int checkpointCount) {
    Level::s_checkPoints = nullptr;
    for (auto& route : ComputerDrivers::s_aiRoutes) route = makeArray<std::int16_t>(checkpointCount);

    for (int checkpoint = 0; checkpoint < checkpointCount; ++checkpoint) {
        const int column = 6 + 6 * checkpoint;
        append(Level::s_checkPoints, Level::s_numCheckpointVertices, pack(column, 19));
        append(Level::s_checkPoints, Level::s_numCheckpointVertices, pack(column, 25));
        for (auto& route : ComputerDrivers::s_aiRoutes) route[checkpoint] = pack(column, 22);
    }
    ComputerDrivers::s_numVerticesPerAiRoute.fill(static_cast<char>(checkpointCount));
}

}  // namespace

Arena::Arena()
    : _driver(std::make_unique<rida::drive::Driver>(
          rida::drive::Driver::Options{.bundleFolder = RIDA_BUNDLE_DIR, .saveFolder = {}})) {
    if (!rida::drive::loadRace(*_driver, 0, 0)) ADD_FAILURE() << "the race did not load";
}

Arena::~Arena() = default;

void Arena::start(int mode) {
    Career::track = 0;
    while (trackSetting(CTables::TRACK_MODE) != mode && Career::track < CLevelSettings::TRACK_COUNT)
        ++Career::track;
    RaceState::gameMode = mode;

    clearField();
    layOutCourse(CHECKPOINT_COUNT);
    GameLogic::restartRace();
    RaceSignals::_raceStartCountdownMessageTimer = 0;

    setEverythingVisible(true);
    ChaseCamera::_eyeGameCoords_x = HOME.x;
    ChaseCamera::_eyeGameCoords_y = HOME.y;
}

void Arena::place(int carIndex, Vector offset, int heading) {
    Entity& body = car(carIndex).body();
    body.setPosition(HOME + offset);
    body.setVelocity({});
    body.setHeadingAngle(heading);
}

void Arena::addWall(int fromColumn, int fromRow, int toColumn, int toRow) {
    for (const Reference<LevelSubdivisionCell>& cell : LevelGrid::s_levelSubdivision) {
        append(cell->collisionVertices, cell->numCollisionVertices, pack(fromColumn, fromRow));
        append(cell->collisionVertices, cell->numCollisionVertices, pack(toColumn, toRow));
    }
}

int Arena::addCrate(int column, int row, int state) {
    LevelSubdivisionCell& cell = *collisionCellAt(centerOfCell(column, row));
    append(cell.crateIndices, cell.numCrates, Level::s_numCrates);
    append(Level::s_crates, Level::s_numCrates, TrackItems::itemWithState(pack(column, row), state));
    return Level::s_numCrates - 1;
}

int Arena::addBarrel(int column, int row) {
    LevelSubdivisionCell& cell = *collisionCellAt(centerOfCell(column, row));
    append(cell.barrelIndices, cell.numBarrels, Level::s_numBarrels);
    append(Level::s_barrels, Level::s_numBarrels, pack(column, row));
    return Level::s_numBarrels - 1;
}

void Arena::setEverythingVisible(bool visible) {
    TrackVisibility::_visibilityFlags.fill(visible ? -1 : 0);
    DynamicObjects::_dynamicObjectsVisibility.fill(visible);
}

void Arena::give(Car& holder, int item) {
    holder.heldItem = item;
    holder.heldItemCount = 1;
}

void Arena::crossCheckpoint(int carIndex, int checkpoint) {
    const Vector middle = centerOfCell(6 + 6 * (checkpoint % CHECKPOINT_COUNT), 22);
    Entity& body = car(carIndex).body();
    body.setPosition(middle + Vector{5.0_fx, 0});
    ++body.age;
    MathStuff::processCarToCheckpointCollision(middle.x - 5.0_fx, middle.y, carIndex);
}

void Arena::stepRace(int ticks) {
    for (int tick = 0; tick < ticks; ++tick) GameLogic::updateGame();
}

void Arena::stepObjects(int ticks) {
    for (int tick = 0; tick < ticks; ++tick) PhysicsObjects::updatePhysicsObjects();
}

std::vector<const Entity*> Arena::objectsOfKind(int kind) {
    std::vector<const Entity*> found;
    for (const Reference<Entity>& object : ObjectPool::s_objectsList)
        if (object->kind == kind) found.push_back(object.get());
    return found;
}

int Arena::countEffects(int kind) {
    int count = 0;
    for (const Reference<Effect>& effect : EffectPool::s_effectList) count += effect->kind == kind;
    return count;
}

void Arena::rigNextDraw(int bound, int value) {
    int seed = 0;
    do {
        Clock::_Random->setSeed(++seed);
    } while (FixedPoint::getPositiveRandom(bound) != value);
    Clock::_Random->setSeed(seed);
}

}  // namespace defaultpkg
