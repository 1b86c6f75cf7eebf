#include <gmock/gmock.h>

#include <algorithm>

#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/world/ChaseCamera.h"
#include "defaultpkg/world/DynamicObjects.h"
#include "defaultpkg/world/HeightField.h"
#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/LevelGrid.h"
#include "defaultpkg/world/RaceScene.h"
#include "defaultpkg/world/StaticObjects.h"
#include "defaultpkg/world/Track.h"
#include "defaultpkg/world/TrackVisibility.h"
#include "javax/microedition/lcdui/GraphicsFlusher.h"
#include "tests/world/WorldFixture.h"
#include "tools/drive/Autopilot.h"
#include "tools/drive/Races.h"

namespace rida::drive {
namespace {

using namespace defaultpkg;
using Camera = ChaseCamera;

constexpr int CELL = LevelGrid::CELL_SIZE;

int countNodes(const Reference<m3g::Node>& node) {
    const auto group = referenceCast<m3g::Group>(node);
    int count = 1;
    for (int child = 0; group && child < group->getChildCount(); ++child)
        count += countNodes(group->getChild(child));
    return count;
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loadRace(driver, 0)); }

    static Entity& player() { return RaceState::playerCar().body(); }
    static Vector eye() { return {Camera::_eyeGameCoords_x, Camera::_eyeGameCoords_y}; }

    static void follow(int heading, bool isRaceFinished = false) {
        Camera::updateView(player().x, player().y, heading, isRaceFinished);
    }

    /// Puts the camera where it looks along this angle at the player, and finds what it sees.
    static void lookAlong(int angle) {
        Camera::resetCamera();
        follow(angle - FixedPoint::HALF_TURN);
        TrackVisibility::updateTrackVisibility();
        DynamicObjects::updateDynamicObjectVisibilities([](int) { return 0; });
    }

    void race(int ticks) {
        Autopilot::engage(driver);
        ASSERT_TRUE(driver.until([&] { return player().age > ticks && driver.view() == CViews::GAME; }));
        Autopilot::engage(driver, false);
    }

    /// The scene from behind the starting grid, without the rivals, who are drawn by lot.
    host::Bitmap sceneAtTheStart() {
        driver.tick();
        const int ticks = std::exchange(Timing::tickNumber, 0);
        lookAlong(FixedPoint::FULL_TURN - player().headingAngle());
        StaticObjects::updateMineAndCrateTransformsStuff();
        Timing::tickNumber = ticks;
        for (const auto& car : RaceState::s_cars)
            DynamicObjects::_dynamicObjects[car->objectIndex]->setRenderingEnable(car->isPlayer());

        RaceScene::renderWorld(javax::microedition::lcdui::GraphicsFlusher::getInstance().graphics());
        return driver.frame();
    }

    testing::LevelBundle bundle{testing::LevelRecord{}};
    Driver driver{{.bundleFolder = bundle.pathOf("."), .saveFolder = {}}};
};

TEST_F(WorldTest, TheCameraOpensInFrontOrbitsAndThenSwingsBehind) {
    Camera::resetCamera();
    follow(0);
    EXPECT_EQ(eye(), (player().position() + Vector{5 * CELL, 0}));
    EXPECT_FLOAT_EQ(Camera::_postEye.y, HeightField::groundAt(player().position()).y + 10);
    follow(0);
    EXPECT_EQ(Camera::_viewAngle, 260);

    race(1);
    for (const auto& [heading, expected] : {std::pair{140, 108}, {170, 117}, {500, 72}}) {
        Camera::_viewAngle = 100;
        follow(heading);
        EXPECT_EQ(Camera::_viewAngle, expected) << heading;
    }
    Camera::_viewAngle = 511;
    follow(100, true);
    EXPECT_EQ(Camera::_viewAngle, 1);
}

TEST_F(WorldTest, ASlidePullsTheCameraBack) {
    Car& car = RaceState::playerCar();
    player().vx = car.speed = car.driftLimit = 1 << 16;
    player().vy = 0;
    car.driftAmount = -car.driftLimit;
    lookAlong(0);
    EXPECT_NEAR((player().x - eye().x) / 65536.0, 265.6, 0.01);

    car.driftLimit = 0;
    lookAlong(0);
    EXPECT_EQ(player().x - eye().x, 5 * CELL);
}

TEST_F(WorldTest, ProjectionAndFrustumFollowTheView) {
    HeightField::_heightField.fill(0);
    lookAlong(0);
    const auto project = [](Vector offset, int height) {
        Camera::projectGamePointToScreen(player().x + offset.x, player().y + offset.y, height);
        return Vector{Camera::_pointCenter_x, Camera::_pointCenter_y};
    };
    EXPECT_EQ(project({5 * CELL, 0}, 0), (Vector{240, 160}));
    EXPECT_EQ(project({0, 0}, 5), (Vector{240, 160}));

    // The renderer puts these 2% further from the middle.
    const Vector right = project({5 * CELL, 2 * CELL}, 0);
    EXPECT_EQ(right.x, 240 + 67);
    EXPECT_EQ(project({0, 0}, 0).y, 160 + 125);

    EXPECT_TRUE(Camera::sphereInFrustum({20, -10, 27}, 0.5F)) << "twice as wide as the picture";
    for (const WorldVector outside : {WorldVector{-20, 10, 0}, {20, -10, 32}, {20, -10, -32}, {5, 20, 0}}) {
        EXPECT_FALSE(Camera::sphereInFrustum(outside, 0.5F));
        EXPECT_FALSE(Camera::boxInFrustum(outside, {1, 1, 1}));
        EXPECT_TRUE(Camera::boxInFrustum(outside, {30, 30, 30}));
    }

    Camera::lookAt({0, 10, 0}, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(project({5 * CELL, 2 * CELL}, 0), right) << "straight down keeps the last rotation";
}

TEST_F(WorldTest, OnlyWhatLiesAheadIsShown) {
    driver.tick();
    HeightField::_heightField.fill(0);
    const int column = Level::s_colCount / 2;
    const int row = Level::s_rowCount / 2;
    player().x = column * CELL;
    player().y = row * CELL;

    Car& rival = *RaceState::s_cars[1];
    rival.body().x = player().x + 12 * CELL;
    rival.body().y = player().y;

    for (const bool isEast : {true, false, true}) {
        lookAlong(isEast ? 0 : FixedPoint::HALF_TURN);
        EXPECT_EQ(TrackVisibility::isVisible(column + 12, row), isEast);
        EXPECT_EQ(TrackVisibility::isVisible(column - 12, row), !isEast);
        EXPECT_EQ(DynamicObjects::_dynamicObjects[rival.objectIndex]->isRenderingEnabled(), isEast);

        for (int area = 0; area < std::ssize(Track::_trackUnit); ++area) {
            const auto [areaRow, areaColumn] = std::div(area, Track::_subdivisionColCount);
            ASSERT_EQ(Track::_trackUnit[area]->isRenderingEnabled(),
                      TrackVisibility::isVisible(4 * (areaColumn - 3), 5 * (areaRow - 3)));
        }
    }
    for (const int far : {-300, 300}) {
        EXPECT_FALSE(TrackVisibility::isVisible(far, row));
        EXPECT_FALSE(TrackVisibility::isVisible(column, far));
    }
}

TEST_F(WorldTest, AShadowIsWiderThanACell) {
    const m3g::Group& car = *DynamicObjects::_dynamicObjects[RaceState::playerCar().objectIndex];
    const auto vertices = referenceCast<m3g::Mesh>(car.getChild(car.getChildCount() - 1))->getVertexBuffer();
    EXPECT_FLOAT_EQ(vertices->positionTransform().at(0, 0) * vertices->positions->floatValues[3], 3.125F / 2);
}

TEST_F(WorldTest, NothingIsLeftOfOtherRacesOrOfARestart) {
    const host::Bitmap first = sceneAtTheStart();
    const int nodes = countNodes(SceneAssets::_gameWorld);
    const std::size_t areas = Track::_trackUnit.size();

    race(30);
    GameLogic::restartRace();
    for (const auto& object : DynamicObjects::_dynamicObjects) EXPECT_FALSE(object->isRenderingEnabled());
    EXPECT_EQ(countNodes(SceneAssets::_gameWorld), nodes);

    // One track makes the areas anew, and the other refills them.
    for (const auto& [track, isSameSize] : {std::pair{testing::LevelBundle::TRACK, false}, {5, true}}) {
        ASSERT_TRUE(loadRace(driver, track));
        ASSERT_EQ(Track::_trackUnit.size() == areas, isSameSize);
        ASSERT_NE(Level::themeArt(), 0);
        EXPECT_FALSE(sceneAtTheStart().pixels == first.pixels);
        driver.tick(10);

        ASSERT_TRUE(loadRace(driver, 0));
        EXPECT_TRUE(sceneAtTheStart().pixels == first.pixels) << track;
        EXPECT_EQ(countNodes(SceneAssets::_gameWorld), nodes) << track;
    }

    RaceScene::clean3d();
    RaceScene::clean3d();
    EXPECT_EQ(countNodes(SceneAssets::_gameWorld), 2 + 2 * std::ssize(Track::_trackUnit))
        << "the camera and the ground";
}

}  // namespace
}  // namespace rida::drive
