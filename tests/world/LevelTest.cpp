// Reading a level, and the ground, props and finish line that are made from it.
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "defaultpkg/StaticData.h"
#include "defaultpkg/framework/resources/LoadingViews.h"
#include "defaultpkg/world/FinishLine.h"
#include "defaultpkg/world/HeightField.h"
#include "defaultpkg/world/LevelGrid.h"
#include "defaultpkg/world/StaticObjects.h"
#include "defaultpkg/world/Track.h"
#include "defaultpkg/world/TrackGeometry.h"
#include "tests/support/TestHost.h"
#include "tests/world/WorldFixture.h"

namespace rida::testing {
namespace {

using namespace defaultpkg;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatEq;
using ::testing::Pointwise;
using enum LevelRecord::Type;

constexpr int CELL = LevelGrid::CELL_SIZE;

const m3g::VertexArray& positionsOf(const Reference<m3g::Node>& mesh) {
    return *referenceCast<m3g::Mesh>(mesh)->getVertexBuffer()->positions;
}

std::array<int, 3> vertexOf(const Reference<m3g::Node>& mesh, int vertex) {
    const m3g::VertexArray& positions = positionsOf(mesh);
    return {positions.valueAt(vertex, 0), positions.valueAt(vertex, 1), positions.valueAt(vertex, 2)};
}

/// u and v of the four corners of a quad.
std::array<int, 8> texCoordsOf(const Reference<m3g::Node>& mesh, int quad) {
    const m3g::VertexArray& texCoords = *referenceCast<m3g::Mesh>(mesh)->getVertexBuffer()->texCoords;
    std::array<int, 8> values{};
    for (int i = 0; i < 8; ++i) values[i] = texCoords.valueAt(4 * quad + i / 2, i % 2);
    return values;
}

const Reference<m3g::Group>& areaAt(int column, int row) {
    return Track::_trackUnit.at(row * Track::_subdivisionColCount + column);
}

TEST(LevelTest, ARecordIsReadInStages) {
    LevelRecord level;
    level.tiles = {
        {cell(0, 0), 0xC0 | 10}, {cell(1, 0), 49}, {cell(2, 0), 50}, {cell(15, 9), 51}, {cell(3, 0), 52}};
    LevelBundle bundle(level);

    // Eight for the record, the sky, five and a row each for the track, the cars, six for props, the camera.
    EXPECT_EQ(bundle.load(), 8 + 1 + (5 + 8) + 1 + 6 + 1);
    EXPECT_THAT(Level::s_checkPoints.span(), ElementsAreArray(level.checkpoints));
    EXPECT_THAT(Level::s_startPoints.span(), ElementsAre(cell(3, 0), cell(3, 1), cell(3, 2), cell(3, 3)));
    EXPECT_FALSE(Level::s_decorations);

    EXPECT_THAT((std::array{Level::getMaterial(-7, -1), Level::getMaterial(1, 0), Level::getMaterial(2, 0),
                            Level::getMaterial(99, 99), Level::getMaterial(3, 0)}),
                ElementsAre(1, 2, 3, 5, 0));
}

TEST(LevelDeathTest, ADamagedLevelStopsTheProgramAndSaysWhy) {
    struct Case {
        const char* message;
        void (*damage)(LevelRecord&);
    };
    const Case cases[] = {
        {"/levels: it is missing or cut short", [](LevelRecord& level) { level.bytesCut = 1; }},
        {"/levels: its columns", [](LevelRecord& level) { level.columns = 24; }},
        {"/levels: its rows", [](LevelRecord& level) { level.rows = 12; }},
        {"/levels: .* odd",
         [](LevelRecord& level) {
             level.walls[1] = {1, 2, 3};
         }},
        {"/levels: .* off the map",
         [](LevelRecord& level) {
             level.things = {{CRATE, cell(16, 0)}};
         }},
        {"/levels: .* more than 64",
         [](LevelRecord& level) {
             level.things.assign(65, {BARREL, 0});
         }},
        {"/levels: .* more than 16",
         [](LevelRecord& level) {
             level.things.assign(17, {BARREL, 0});
         }},
        {"heightmap-10: .* smaller", [](LevelRecord& level) { level.heightsCut = 1; }},
    };
    for (const auto& [message, damage] : cases) {
        LevelRecord level;
        damage(level);
        LevelBundle bundle(level);
        EXPECT_EXIT(bundle.load(), ::testing::ExitedWithCode(EXIT_FAILURE), message);
    }

    for (const char* missing : {"finish-line.png", "vehicle-09.m3g"}) {
        LevelBundle bundle({});
        std::filesystem::remove(bundle.pathOf(missing));
        EXPECT_EXIT(bundle.load(), ::testing::ExitedWithCode(EXIT_FAILURE),
                    std::string("cannot race with /") + missing);
    }
}

TEST(LevelTest, ElevationIsBlendedBetweenCornersAndHeldBeyondTheEdge) {
    LevelRecord level;
    level.heights = {
        {cell(0, 0), 40}, {cell(4, 4), 10}, {cell(5, 4), 12}, {cell(4, 5), 200}, {cell(15, 9), 255}};
    LevelBundle bundle(level);
    bundle.load();

    const auto elevation = HeightField::getTrackElevationInHeightfieldCoords;
    EXPECT_EQ(elevation(4 * CELL, 4 * CELL), 10);
    EXPECT_EQ(elevation(4 * CELL + CELL / 4, 4 * CELL), 11) << "a half rounds up";
    EXPECT_EQ(elevation(4 * CELL + CELL / 2, 4 * CELL + CELL / 2), 56);
    EXPECT_EQ(elevation(-CELL / 2, -9 * CELL), 40);
    EXPECT_EQ(elevation(40 * CELL, 40 * CELL), 254);
}

TEST(LevelTest, ThingsAreFoundThroughTheGrid) {
    LevelRecord level;
    level.things = {{CRATE, cell(7, 4)}, {BARREL, cell(8, 4)}, {BARREL, cell(8, 5)}, {BARREL, cell(15, 9)}};
    LevelBundle bundle(level);
    bundle.load();

    EXPECT_THAT(LevelGrid::s_levelSubdivision[0]->crateIndices.span(), ElementsAre(0));
    EXPECT_THAT(LevelGrid::s_levelSubdivision[3]->barrelIndices.span(), ElementsAre(1, 2));
    EXPECT_EQ(LevelGrid::getCollisionCell(8 * CELL, 5 * CELL - 1), 1);

    Level::s_barrels[1] |= 1 << 16;
    EXPECT_EQ(LevelGrid::getBarrelInCell(8, 5, false), 1);
    EXPECT_EQ(LevelGrid::getBarrelInCell(8, 5, true), -1);
    for (const auto& [column, row] : {std::pair{7, 4}, {-1, 4}, {16, 4}, {8, 10}})
        EXPECT_EQ(LevelGrid::getBarrelInCell(column, row, false), -1);

    const auto& crate = StaticObjects::_staticObjects[3];
    EXPECT_EQ(areaAt(4, 3)->getChild(1).get(), crate.get());
    EXPECT_THAT(StaticObjects::_staticObjectBasePos.span(9, 3), ElementsAre(39.0F, -0.5F, 39.0F));

    const auto shown = [] {
        std::string flags;
        for (const auto& prop : StaticObjects::_staticObjects.span(0, 4))
            flags += prop->isRenderingEnabled() ? '1' : '0';
        return flags;
    };
    EXPECT_EQ(shown(), "1110");
    LevelGrid::setStatic3dObjectVisiblityState(cell(7, 4), true);
    for (const int place : {cell(8, 5), cell(0, 0), cell(200, 200)})
        LevelGrid::setStatic3dObjectVisiblityState(place, false);
    EXPECT_EQ(shown(), "1011");
    StaticObjects::resetStatic3dObjectVisibilities();
    EXPECT_EQ(shown(), "1110");
}

TEST(LevelTest, AWallIsFencedOnceAndCrowdedDecorationsAreDropped) {
    const std::vector wall{cell(4, 2), cell(11, 2)};
    LevelRecord level;
    level.walls = {{0, wall}, {1, wall}};
    level.things = {{DECORATION + 4, cell(4, 2)}, {DECORATION + 2, cell(1, 7)}};
    LevelBundle bundle(level);
    bundle.load();

    std::vector<int> expected;
    for (int post = 0; post < 8; ++post) expected.push_back(cell(72 + 14 * post, 63));
    expected.insert(expected.end(), {2 << 16 | cell(24, 191), 0});
    EXPECT_THAT(Level::s_decorations.span(), ElementsAreArray(expected));

    int props = 0;
    for (const auto& area : Track::_trackUnit) props += area->getChildCount() - 1;
    EXPECT_EQ(props, 9) << "the dropped one is not built";
}

TEST(LevelTest, TheGroundFollowsTheHillsAndTheBorderMirrorsThem) {
    LevelRecord level;
    level.rows = 20;
    level.heights = {{cell(12, 15), 2}, {cell(11, 15), 100}, {cell(11, 14), 254}};
    level.tiles = {{cell(11, 14), 0x45}};
    LevelBundle bundle(level);
    bundle.load();

    const auto corner = areaAt(0, 0)->getChild(0);
    EXPECT_THAT(vertexOf(corner, 0), ElementsAre(0, 5, 0));
    EXPECT_THAT(vertexOf(corner, 1), ElementsAre(128, 250, 0));
    EXPECT_THAT(vertexOf(corner, 2), ElementsAre(128, 635, 128));
    EXPECT_THAT(vertexOf(areaAt(5, 5)->getChild(0), 4 * 19), ElementsAre(128 * 23, 635, 128 * 29));

    // The border shows the plain cell of the atlas, whatever the tile it mirrors.
    EXPECT_THAT(texCoordsOf(corner, 0), ElementsAre(17, 17, 31, 17, 31, 31, 17, 31));
    EXPECT_THAT(texCoordsOf(areaAt(5, 5)->getChild(0), 19), ElementsAre(95, 15, 95, 1, 81, 1, 81, 15));

    ASSERT_EQ(TrackGeometry::_tempTrackGeomStripLength, 126);
    EXPECT_THAT(TrackGeometry::_tempTrackGeomIndexBuffer.span(18, 12),
                ElementsAre(15, 12, 14, 13, 14, 14, 19, 19, 19, 16, 18, 17));

    const auto colour = makeArray<char>(3);
    const auto shadeOf = [&](WorldVector normal) {
        TrackGeometry::calculateShade(0, colour, normal);
        return (colour[0] & 0xFF) << 16 | (colour[1] & 0xFF) << 8 | (colour[2] & 0xFF);
    };
    EXPECT_EQ(shadeOf({0, -1, 0}), 0xFFFFFF);
    EXPECT_EQ(shadeOf(TrackGeometry::calculateVertexNormal(2, 2)), 0x9487CA);
}

TEST(LevelTest, APropStandsOnTheGroundAndADecorationTurnsByAnAngleOfItsOwn) {
    LevelRecord level;
    level.heights = {{cell(2, 3), 102}, {cell(3, 3), 102}, {cell(2, 4), 102}, {cell(3, 4), 102}};
    LevelBundle bundle(level);
    bundle.load();

    struct Placed {
        WorldVector place;
        long heading;  // of the prop's x axis, in degrees about the vertical
    };
    const auto place = [](int index, int position, bool normalised) {
        const auto mesh = makeReference<m3g::Mesh>();
        StaticObjects::calculateStaticObjectTransform(*mesh, index, position, normalised);
        m3g::Transform transform;
        mesh->getCompositeTransform(transform);
        float x = 1, y = 0, z = 0;
        transform.transformNormal(x, y, z);
        return Placed{{transform.at(0, 3), transform.at(1, 3), transform.at(2, 3)},
                      std::lround(std::atan2(-z, x) * 180 / std::numbers::pi)};
    };

    // A crate or barrel sits half a unit deep at the centre of its cell, and keeps its base.
    const Placed barrel = place(5, cell(2, 3), false);
    EXPECT_FLOAT_EQ(barrel.place.x, 29);
    EXPECT_FLOAT_EQ(barrel.place.y, 3.5F);
    EXPECT_FLOAT_EQ(barrel.place.z, 37);
    EXPECT_EQ(barrel.heading, 0);
    EXPECT_THAT(StaticObjects::_staticObjectBasePos.span(15, 3),
                Pointwise(FloatEq(), std::vector{29.0F, 3.5F, 37.0F}));

    // On flat ground a decoration leans a quarter turn, then turns by 78, 119 and 80 degrees for the first
    // three of the level, whichever are placed, and again so when placed anew.
    const long headings[] = {90 + 78, 90 + 119 - 360, 90 + 80};
    for (const int index : {2, 0, 1, 2, 0}) {
        const Placed decoration = place(index, 0, true);
        EXPECT_EQ(decoration.heading, headings[index]) << index;
        EXPECT_FLOAT_EQ(decoration.place.x, 24);
        EXPECT_FLOAT_EQ(decoration.place.y, 0);
        EXPECT_FLOAT_EQ(decoration.place.z, 30);
    }
}

TEST(LevelTest, TheBannerSagsBetweenThePolesOfTheLastCheckpoint) {
    LevelBundle bundle({});
    bundle.load();

    const auto line = FinishLine::initFinishLine();
    ASSERT_EQ(line->getChildCount(), 3);
    EXPECT_THAT(vertexOf(line->getChild(1), 5), ElementsAre(2240, 398, 2632));
    const auto banner = line->getChild(2);
    ASSERT_EQ(positionsOf(banner).vertexCount, 18);
    EXPECT_THAT(vertexOf(banner, 0), ElementsAre(1856, 300, 2240));
    EXPECT_THAT(vertexOf(banner, 8), ElementsAre(2048, 190, 2432));
    EXPECT_THAT(vertexOf(banner, 17), ElementsAre(2240, 410, 2624));

    Level::s_checkPoints[2] = Level::s_checkPoints[3];
    EXPECT_EQ(FinishLine::initFinishLine()->getChildCount(), 2);
    Level::s_numCheckpointVertices = 1;
    EXPECT_EQ(FinishLine::initFinishLine()->getChildCount(), 0);
}

TEST(LevelTest, ATileCodeChoosesACellOfTheAtlasAndHowItLies) {
    const std::pair<int, std::array<int, 8>> cases[] = {
        {0x00, {1, 1, 15, 1, 15, 15, 1, 15}},           // as it is
        {0x40, {1, 15, 1, 1, 15, 1, 15, 15}},           // three turns
        {0xC0 | 10, {31, 17, 31, 31, 17, 31, 17, 17}},  // one turn
        {0x45, {95, 15, 95, 1, 81, 1, 81, 15}},         // turned, then reversed
        {0x85, {81, 1, 81, 15, 95, 15, 95, 1}},         // turned, then mirrored
        {0xC6, {95, 15, 81, 15, 81, 1, 95, 1}},         // mirrored both ways
        {52, {113, 81, 127, 81, 127, 95, 113, 95}},     // the last cell
        {10, {17, 17, 31, 17, 31, 31, 17, 31}},         // the second cell of the second row
        {0x40 | 60, {1, 15, 1, 1, 15, 1, 15, 15}},      // past the table
        {0x40 | 63, {1, 15, 1, 1, 15, 1, 15, 15}},
    };
    const auto texCoords = makeArray<char>(8);
    for (const auto& [tile, expected] : cases) {
        TrackGeometry::calculateTexcoords(tile, 0, texCoords);
        EXPECT_THAT(texCoords.span(), ElementsAreArray(expected)) << tile;
    }
}

/// A level read from a bare resource, with no bundle behind it: 8 by 5 cells with one wall, a crate at (2, 3)
/// and a barrel at (5, 4).
class LevelReading : public ::testing::Test {
protected:
    using Bytes = std::vector<char>;

    static constexpr int CELLS = 8 * 5;
    static constexpr int WALL_COUNT_OFFSET = 2 + CELLS;

    LevelReading() { StaticData::__clinit(); }
    ~LevelReading() override { StaticData::__clfinalize(); }

    /// With a route of one node and a checkpoint line unless told otherwise.
    static Bytes smallLevel(int routeNodes = 1, int checkpointVertices = 2) {
        constexpr int ROUTES = 8;
        constexpr int START_POINTS = 4;

        Bytes record{8, 5};
        record.resize(WALL_COUNT_OFFSET);
        record.insert(record.end(), {2, 0, 1, 7, 1});

        record.push_back(static_cast<char>(routeNodes));
        for (int node = 0; node < routeNodes; ++node) record.insert(record.end(), {1, 1});
        record.resize(record.size() + ROUTES - 1);

        record.push_back(static_cast<char>(checkpointVertices));
        for (int vertex = 0; vertex < checkpointVertices; ++vertex) record.insert(record.end(), {1, 1});

        record.resize(record.size() + 1 + 2 * START_POINTS);  // the spare block, which is empty
        record.insert(record.end(), {0, 2, 0, 1, 2, 3, 0, 2, 5, 4});
        return record;
    }

    /// Runs the stages that come before the scene.
    void load(Bytes record) {
        record.insert(record.begin(), {0, static_cast<char>(record.size())});
        _host.addResource("levels", record);
        for (LoadingViews::levelLoadingState = 0; LoadingViews::levelLoadingState < 8;) Level::loadLevel();
    }

    TestHost _host;
};

TEST_F(LevelReading, PutsWallsFencesAndItemsIntoTheGrid) {
    load(smallLevel());
    const LevelSubdivisionCell& block = *LevelGrid::s_levelSubdivision[0];
    EXPECT_EQ(block.numCollisionVertices, 2);
    EXPECT_EQ(block.numCrates, 1);
    EXPECT_EQ(block.numDecorations, 8);

    EXPECT_EQ(LevelGrid::getBarrelInCell(5, 4, true), 0);
    Level::s_barrels[0] |= 1 << 16;
    EXPECT_EQ(LevelGrid::getBarrelInCell(5, 4, true), -1);
    EXPECT_EQ(LevelGrid::getBarrelInCell(5, 4, false), 0);
    EXPECT_EQ(LevelGrid::getBarrelInCell(5, 40, false), -1);
}

TEST_F(LevelReading, StopsOnDamageAndNamesIt) {
    struct Damage {
        std::size_t offset;
        char value;
        const char* message;
    };
    const std::size_t size = smallLevel().size();
    for (const Damage& damage :
         {Damage{0, 12, "power of two"}, Damage{1, 4, "multiple of 5"}, Damage{WALL_COUNT_OFFSET, 3, "odd"},
          Damage{size - 9, 3, "cut short"}, Damage{size - 2, 8, "off the map"}}) {
        Bytes record = smallLevel();
        record[damage.offset] = damage.value;
        EXPECT_EXIT(load(record), ::testing::ExitedWithCode(1), damage.message);
    }

    // A race asks for the first checkpoint line, and a computer's car takes the other route when its own is
    // empty.
    EXPECT_EXIT(load(smallLevel(1, 0)), ::testing::ExitedWithCode(1), "no checkpoint line");
    EXPECT_EXIT(load(smallLevel(0, 2)), ::testing::ExitedWithCode(1), "have no route");
}

TEST_F(LevelReading, BlendsElevationAndHoldsItBeyondTheEdge) {
    Bytes heights(CELLS, 10);
    heights[1] = 13;
    heights.back() = static_cast<char>(255);
    _host.addResource("heightmap-00", heights);
    load(smallLevel());
    HeightField::loadHeightField();

    EXPECT_EQ(HeightField::getTrackElevationInHeightfieldCoords(CELL, 0), 12);
    EXPECT_EQ(HeightField::getTrackElevationInHeightfieldCoords(CELL / 4, 0), 11);
    EXPECT_EQ(HeightField::getTrackElevationInHeightfieldCoords(50 * CELL, 50 * CELL), 254);
    EXPECT_EQ(TrackGeometry::meshHeight(2), 5);
}

}  // namespace
}  // namespace rida::testing
