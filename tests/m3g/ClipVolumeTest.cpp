#include "com/halvora/m3g/ClipVolume.h"

#include "tests/m3g/Scenes.h"

namespace rida::testing {
namespace {

using com::halvora::m3g::ClipVolume;

/// The camera of the scenes: 90 degrees high, at z = 4, near 1 and far 50, on a viewport of 480 by 320. In
/// the plane z = 0 it sees x from -6 to 6 and y from -4 to 4, 40 pixels to a unit.
ClipVolume sceneVolume() {
    Camera camera;
    camera.setPerspective(90, 1.5F, 1, 50);
    Transform view;
    view.postTranslate(0, 0, -4);
    return ClipVolume({&camera.getProjection(), &view}, 480, 320);
}

struct BoxCase {
    const char* name;
    VertexBuffer::Bounds box;
    bool isOutside;
};

/// Flat in z = 0, across the middle of the screen unless it says otherwise.
VertexBuffer::Bounds across(float fromX, float toX, float fromY = -1, float toY = 1) {
    return {{fromX, fromY, 0}, {toX, toY, 0}};
}

VertexBuffer::Bounds deep(float fromZ, float toZ, float reach = 1) {
    return {{-reach, -reach, fromZ}, {reach, reach, toZ}};
}

// A box a pixel into the screen is kept, and so is one two pixels beyond an edge, which lies within the
// margin; one eight pixels beyond is left out.
const BoxCase BOX_CASES[] = {
    {"inside", across(-1, 1), false},
    {"a pixel into the left edge", across(-7, -5.975F), false},
    {"two pixels beyond the left edge", across(-7, -6.05F), false},
    {"beyond the left edge", across(-7, -6.2F), true},
    {"a pixel into the right edge", across(5.975F, 7), false},
    {"beyond the right edge", across(6.2F, 7), true},
    {"a pixel into the top", across(-1, 1, 3.975F, 5), false},
    {"beyond the top", across(-1, 1, 4.2F, 5), true},
    {"a pixel into the bottom", across(-1, 1, -5, -3.975F), false},
    {"beyond the bottom", across(-1, 1, -5, -4.2F), true},
    {"reaching behind the near plane", deep(2.9F, 3.5F), false},
    {"before the near plane", deep(3.1F, 3.5F), true},
    {"reaching into the far plane", deep(-60, -45.9F), false},
    {"beyond the far plane", deep(-60, -48), true},
    {"behind the eye", deep(5, 6), true},
    {"behind the eye and wide", deep(4.5F, 9, 100), true},
    {"round the eye", deep(3, 5, 100), false},
};

TEST(ClipVolume, LeavesOutOnlyBoxesWhollyBeyondOneSideByAMargin) {
    const ClipVolume volume = sceneVolume();
    for (const auto& [name, box, isOutside] : BOX_CASES)
        EXPECT_EQ(volume.isWhollyOutside(box), isOutside) << name;
}

TEST(ClipVolume, SeesFromAModelThroughItsTransformsLeftmostFirst) {
    // x in the model is -10 + 2x in the world.
    Transform toWorld;
    toWorld.postTranslate(-10, 0, 0);
    Transform toModel;
    toModel.postScale(2, 2, 2);
    const ClipVolume volume = sceneVolume().seenFrom({&toWorld, &toModel});

    EXPECT_TRUE(volume.isWhollyOutside(across(1.5F, 1.9F, -0.5F, 0.5F)));
    EXPECT_FALSE(volume.isWhollyOutside(across(1.5F, 2.02F, -0.5F, 0.5F)));
}

TEST(ClipVolume, KeepsWhatRoundingCouldBringInsideOrWhatNoCameraHasPlaced) {
    // Far from the origin, single floats cannot tell the two sides of the edge apart.
    Transform farAway;
    farAway.postTranslate(1e6F, 0, 0);
    Transform back;
    back.postTranslate(-1e6F, 0, 0);
    EXPECT_FALSE(sceneVolume().seenFrom({&farAway, &back}).isWhollyOutside(across(-7, -6.2F)));
    EXPECT_TRUE(sceneVolume().seenFrom({&farAway, &back}).isWhollyOutside(across(-999, -99)));

    // Without a projection the volume is the cube from -1 to 1.
    const ClipVolume unit({}, 480, 320);
    EXPECT_FALSE(unit.isWhollyOutside(across(-1, -0.99F)));
    EXPECT_TRUE(unit.isWhollyOutside(across(-2, -1.1F)));
}

}  // namespace
}  // namespace rida::testing
