#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "tools/bundle/tracks/LevelBuilder.h"

namespace bundle::tracks {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

/// Anticlockwise, with a diagonal and a bend to the right.
Design soundDesign() {
    Design design;
    design.road = {{{30, 50}, 0, 120, 5}, {{55, 50}, 8, 120, 5}, {{55, 30}, 8, 140, 5}, {{40, 30}, 7, 140, 5},
                   {{20, 10}, 7, 100, 5}, {{8, 10}, 7, 100, 5},  {{8, 50}, 9, 120, 5}};
    design.crates = {{10, 0}};
    design.scenery = 0.3;
    return design;
}

const std::vector<Waypoint> FIGURE_OF_EIGHT = {{{30, 50}, 0, 120, 5},
                                               {{55, 50}, 6, 120, 5},
                                               {{10, 10}, 6, 120, 5},
                                               {{55, 10}, 6, 120, 5},
                                               {{5, 50}, 6, 120, 5}};

TEST(Track, MistakesAreRefusedAndLocated) {
    const std::vector<std::pair<std::function<void(Design&)>, const char*>> mistakes = {
        {[](Design& design) { design.road[1].radius = 3; }, "the bend at [55, 50] is too tight"},
        {[](Design& design) { design.road[1].radius = 14; }, "[55, 50] and [55, 30] overlap"},
        {[](Design& design) { design.road[0].at.x = 18; }, "the start grid needs a straight"},
        {[](Design& design) { design.road[1].at.x = 61; }, "too near the map's border"},
        {[](Design& design) { design.road = FIGURE_OF_EIGHT; }, "crosses or comes too near itself"},
        {[](Design& design) { design.road[5].height = 254; }, "too steep"},
        {[](Design& design) { design.road.resize(3); }, "at least three bends"},
        {[](Design& design) {
             design.barrels = {{50, 4}};
         },
         "lies off the road"},
        {[](Design& design) { design.barrels = design.crates; }, "two items share the tile"},
        {[](Design& design) { design.barrels.resize(64); }, "more than 64"},
    };

    EXPECT_NO_THROW(buildLevel(soundDesign()));
    for (const auto& [spoil, complaint] : mistakes) {
        Design design = soundDesign();
        spoil(design);
        EXPECT_THAT([&] { buildLevel(design); }, ThrowsMessage<DesignError>(HasSubstr(complaint)));
    }
}

TEST(Track, BrokenWallsAndShortCheckpointsAreRefused) {
    const std::vector<std::pair<std::function<void(Level&)>, const char*>> faults = {
        {[](Level& level) { level.walls[0].pop_back(); }, "a wall is open"},
        {[](Level& level) {
             level.walls[0].back().to = level.walls[0][0].from = {30, 56};
         },
         "two walls cross"},
        {[](Level& level) {
             level.checkpoints.back().to = {30, 51};
         },
         "does not reach the wall"},
    };

    const Road road(soundDesign().road);
    const Level sound = buildLevel(soundDesign());
    for (const auto& [spoil, complaint] : faults) {
        Level level = sound;
        spoil(level);
        EXPECT_THAT([&] { checkLevel(level, road); }, ThrowsMessage<DesignError>(HasSubstr(complaint)));
    }
}

TEST(Track, WallsStandOffTheRoadAndHaveItOnTheirLeft) {
    const Road road(soundDesign().road);

    for (const Wall& wall : traceWalls(road)) {
        for (const auto& [from, to] : wall) {
            const Point middle = (from.centre() + to.centre()) * 0.5;
            EXPECT_GT(road.clearance(middle), 0) << from.name();
            EXPECT_LT(road.clearance(middle - rightOf(unit(to.centre() - from.centre())) * 2), 0)
                << from.name();
        }
    }
}

TEST(Track, EveryBorderOfTheRoadHasATile) {
    std::vector<std::pair<int, int>> crossings;
    for (const int at : {1, 3, 5}) crossings.insert(crossings.end(), {{at, 0}, {at, 6}, {0, at}, {6, at}});

    std::set<TileCode> codes;
    for (const auto& [fromX, fromY] : crossings) {
        for (const auto& [toX, toY] : crossings) {
            const bool areOnOneSide = (fromX == toX && fromX % 6 == 0) || (fromY == toY && fromY % 6 == 0);
            if (!areOnOneSide) codes.insert(borderTile({Swatch::ROAD, {fromX, fromY, toX, toY}}));
        }
    }
    EXPECT_EQ(codes.size(), 12u * 9u);
}

}  // namespace
}  // namespace bundle::tracks
