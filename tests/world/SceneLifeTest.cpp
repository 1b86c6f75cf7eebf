// What the camera sees of a race, and what one race leaves behind for the next.
#include <gtest/gtest.h>

#include <algorithm>

#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/world/ChaseCamera.h"
#include "defaultpkg/world/DynamicObjects.h"
#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/RaceScene.h"
#include "defaultpkg/world/SceneAssets.h"
#include "defaultpkg/world/Track.h"
#include "defaultpkg/world/TrackVisibility.h"
#include "javax/microedition/m3g/Image2D.h"
#include "javax/microedition/m3g/World.h"
#include "tools/drive/Races.h"

namespace defaultpkg {
namespace {

class SceneLife : public ::testing::Test {
protected:
    /// The size of the world, and the nodes that hang in the areas of the track.
    static std::pair<int, int> countNodes() {
        int inAreas = 0;
        for (const auto& area : Track::_trackUnit) inAreas += area->getChildCount();
        return {SceneAssets::_gameWorld->getChildCount(), inAreas};
    }

    void show(int track) {
        ASSERT_TRUE(rida::drive::loadRace(_driver, track));
        _driver.tick(3);
    }

    rida::drive::Driver _driver{{.bundleFolder = RIDA_BUNDLE_DIR, .saveFolder = {}}};
};

TEST_F(SceneLife, ATrackHasTheSameNodesAfterARaceOfAnotherTheme) {
    show(0);
    const int theme = Level::themeArt();
    const auto nodes = countNodes();

    show(15);
    ASSERT_NE(Level::themeArt(), theme);
    show(0);
    EXPECT_EQ(countNodes(), nodes);
}

TEST_F(SceneLife, CleaningTwiceLeavesOnlyHiddenGround) {
    show(0);
    ASSERT_NE(*std::ranges::max_element(TrackVisibility::_visibilityFlags), 0);

    GameLogic::cleanupGame();
    RaceScene::clean3d();
    for (const auto& area : Track::_trackUnit) {
        EXPECT_EQ(area->getChildCount(), 1);
        EXPECT_FALSE(area->isRenderingEnabled());
    }
    for (const int flags : TrackVisibility::_visibilityFlags) EXPECT_EQ(flags, 0);
}

TEST_F(SceneLife, CleaningLetsGoOfTheTrackTextureBeforeTheNextTrackDecodesItsOwn) {
    show(0);
    const Reference<m3g::Image2D> pixels = Track::_trackTexture->getImage();

    GameLogic::cleanupGame();
    RaceScene::clean3d();
    EXPECT_EQ(pixels->referenceCount(), 1) << "something still holds the last track's terrain texture";
}

TEST_F(SceneLife, TheCameraCentresThePlayerAndSeesNothingBehindItself) {
    show(0);
    const Vector car = RaceState::playerCar().body().position();
    ChaseCamera::projectGamePointToScreen(car.x, car.y, 0);
    const int groundY = ChaseCamera::_pointCenter_y;
    EXPECT_NEAR(ChaseCamera::_pointCenter_x, SCREEN_WIDTH / 2, 1);
    EXPECT_GT(groundY, SCREEN_HEIGHT / 2);
    EXPECT_LT(groundY, SCREEN_HEIGHT);

    ChaseCamera::projectGamePointToScreen(car.x, car.y, 2);
    EXPECT_LT(ChaseCamera::_pointCenter_y, groundY);

    const Vector cell = cellOf(car);
    const Vector behind =
        cellOf(car - ChaseCamera::direction(ChaseCamera::_viewAngle, 16 * LevelGrid::CELL_SIZE));
    EXPECT_TRUE(TrackVisibility::isVisible(cell.x, cell.y));
    EXPECT_FALSE(TrackVisibility::isVisible(behind.x, behind.y));
    EXPECT_FALSE(TrackVisibility::isVisible(1000, cell.y));
    EXPECT_FALSE(TrackVisibility::isVisible(cell.x, -1000));
}

TEST_F(SceneLife, ARestartHidesTheCarsUntilTheyAreSeenAgain) {
    show(0);
    ASSERT_TRUE(DynamicObjects::_dynamicObjectsVisibility[0]);

    GameLogic::restartRace();
    EXPECT_FALSE(DynamicObjects::_dynamicObjectsVisibility[0]);
    _driver.tick();
    EXPECT_TRUE(DynamicObjects::_dynamicObjectsVisibility[0]);
}

}  // namespace
}  // namespace defaultpkg
