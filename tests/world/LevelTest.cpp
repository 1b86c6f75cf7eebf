// Reading a level, and the ground that is made from it.
#include <gmock/gmock.h>

#include "defaultpkg/StaticData.h"
#include "defaultpkg/framework/resources/LoadingViews.h"
#include "defaultpkg/world/HeightField.h"
#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/LevelGrid.h"
#include "defaultpkg/world/TrackGeometry.h"
#include "tests/support/TestHost.h"

namespace defaultpkg {
namespace {

using ::testing::ElementsAre;
using Bytes = std::vector<char>;

constexpr int CELLS = 8 * 5;
constexpr int WALL_COUNT_OFFSET = 2 + CELLS;

/// 8 by 5 cells with one wall, a route of one node, a checkpoint line, a crate at (2, 3) and a barrel at (5,
/// 4).
Bytes smallLevel(int routeNodes = 1, int checkpointVertices = 2) {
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

class LevelReading : public ::testing::Test {
protected:
    LevelReading() { StaticData::__clinit(); }
    ~LevelReading() override { StaticData::__clfinalize(); }

    /// Runs the stages that come before the scene.
    void load(Bytes record) {
        record.insert(record.begin(), {0, static_cast<char>(record.size())});
        _host.addResource("levels", record);
        for (LoadingViews::levelLoadingState = 0; LoadingViews::levelLoadingState < 8;) Level::loadLevel();
    }

    rida::testing::TestHost _host;
};

TEST_F(LevelReading, PutsWallsFencesAndItemsIntoTheGrid) {
    load(smallLevel());
    const LevelSubdivisionCell& cell = *LevelGrid::s_levelSubdivision[0];
    EXPECT_EQ(cell.numCollisionVertices, 2);
    EXPECT_EQ(cell.numCrates, 1);
    EXPECT_EQ(cell.numDecorations, 8);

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

    constexpr int CELL = LevelGrid::CELL_SIZE;
    EXPECT_EQ(HeightField::getTrackElevationInHeightfieldCoords(CELL, 0), 12);
    EXPECT_EQ(HeightField::getTrackElevationInHeightfieldCoords(CELL / 4, 0), 11);
    EXPECT_EQ(HeightField::getTrackElevationInHeightfieldCoords(50 * CELL, 50 * CELL), 254);
    EXPECT_EQ(TrackGeometry::meshHeight(2), 5);
}

TEST(TileTexture, TurnsAndMirrorsItsCellOfTheAtlas) {
    const auto cornersOf = [](int tileCode) {
        const auto corners = makeArray<char>(8);
        TrackGeometry::calculateTexcoords(tileCode, 0, corners);
        return std::vector<int>(corners.begin(), corners.end());
    };
    EXPECT_THAT(cornersOf(10), ElementsAre(17, 17, 31, 17, 31, 31, 17, 31));
    EXPECT_THAT(cornersOf(0x40), ElementsAre(1, 15, 1, 1, 15, 1, 15, 15));
    EXPECT_THAT(cornersOf(0x45), ElementsAre(95, 15, 95, 1, 81, 1, 81, 15));
    EXPECT_EQ(cornersOf(0x40 + 60), cornersOf(0x40));
}

}  // namespace
}  // namespace defaultpkg
