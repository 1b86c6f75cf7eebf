#include <cmath>

#include "com/halvora/m3g/Utils.h"
#include "tests/m3g/Scenes.h"

namespace rida::testing {
namespace {

using com::halvora::m3g::Utils;

const Transform GENERAL = Transform::fromRows({2, 1, 0, 3, -1, 4, 2, 0, 0, 1, 3, -2, 1, 0, -1, 5});

auto isNear(const Transform& expected) {
    return areNear({expected.elements().begin(), expected.elements().end()});
}

TEST(Transform, TakesRowsAndStoresColumns) {
    const auto rows = floats({1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1});
    Transform transform;
    transform.set(rows);
    EXPECT_EQ(transform.elements()[12], 5);
    EXPECT_EQ(transform.getClassification(), 0x8F7);

    const auto vectors = floats({1, 1, 1, 1, 1, 1, 1, 0, 9});
    transform.transform(vectors);
    EXPECT_THAT(vectors.span(), ElementsAre(6, 7, 8, 1, 1, 1, 1, 0, 9));

    transform.transpose();
    transform.get(rows);
    EXPECT_THAT(rows.span(12, 4), ElementsAre(5, 6, 7, 1));
    EXPECT_EQ(transform.getClassification(), 0x7F8);
    EXPECT_THAT(transformed(transform, {1, -1, 0}), ElementsAre(1, -1, 0)) << "w is 0";
}

TEST(Transform, LaterOperationsActFirstAndRotationsAreRightHanded) {
    Transform transform;
    transform.postTranslate(10, 0, 0);
    transform.postRotate(90, 0, 0, 3);
    transform.postRotate(45, 0, 0, 0);
    transform.postScale(2, 2, 2);
    EXPECT_THAT(transformed(transform, {1, 0, 0}), areNear({10, 2, 0}));

    com::halvora::m3g::Quaternion turn;
    turn.setAngleAxis(70, 1, -2, 3);
    Transform byAxis;
    Transform byQuaternion;
    byAxis.postRotate(70, 1, -2, 3);
    byQuaternion.postRotateQuat(2 * turn.x, 2 * turn.y, 2 * turn.z, 2 * turn.w);
    EXPECT_THAT(byQuaternion.elements(), isNear(byAxis));
}

TEST(Transform, TheShortcutOfMulRightAgreesWithTheFullProduct) {
    Transform move;
    move.postTranslate(1, 2, 3);
    const Transform doubleW = Transform::fromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2});

    for (const Transform& middle : {move, GENERAL, doubleW}) {
        Transform full = GENERAL;
        full.mulLeft(middle);
        full.mulLeft(move);

        Transform quick = move;
        quick.mulRight(middle);
        quick.mulRight(GENERAL);
        EXPECT_THAT(quick.elements(), isNear(full));
    }
}

TEST(Transform, InvertsAndGivesTheIdentityForASingularMatrix) {
    Transform transform = GENERAL;
    transform.invert();
    transform.mulLeft(GENERAL);
    EXPECT_THAT(transform.elements(), isNear({}));

    transform.postScale(1, 0, 1);
    transform.invert();
    EXPECT_EQ(transform.getClassification(), Transform::IDENTITY);
}

TEST(Transform, FixedPointRowsUseTheRoomThatTheCoordinatesLeave) {
    Transform::Ints ints;
    ints.calc(Transform::fromRows({4, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 1024, 0, 0, 0, 1}), 8);

    EXPECT_EQ(std::tuple(ints.xyShift, ints.zShift, ints.zShiftLess12, ints.wShiftRel),
              std::tuple(19, 19, 7, 14));
    EXPECT_EQ(std::tuple(ints.m[0], ints.m[10], ints.m[14], ints.m[15]),
              std::tuple(4 << 19, -1 << 19, 1 << 29, 1 << 29));
}

TEST(Utils, RootsLogarithmsAndShifts) {
    const std::pair<unsigned, int> roots[] = {
        {0, 0},       {1, 1},          {255, 15},           {256, 16},           {10000, 100},
        {65536, 256}, {1 << 24, 4096}, {206U << 24, 58649}, {227U << 24, 61576}, {200U << 24, 57926},
        {~0U, 65535}};
    for (const auto& [value, root] : roots) EXPECT_EQ(Utils::fastSqrt(value), root) << value;

    for (unsigned value = 1; value < 1100; ++value) {
        const unsigned rounded = value < 32 ? value : std::min(value / 32 * 32 + 32, 1024U);
        EXPECT_EQ(Utils::fastLog2_1024(value), std::lround(256 * std::log2(rounded))) << value;
    }

    const std::tuple<float, int, int> shifts[] = {{1, 16, 65536},   {-1.5F, 0, -2},  {0, 8, 0},
                                                  {INFINITY, 0, 0}, {NAN, 0, 0},     {1e30F, 0, 0},
                                                  {-1e-30F, 0, 0},  {3, 28, 3 << 28}};
    for (const auto& [value, shift, fixed] : shifts)
        EXPECT_EQ(Utils::floatToIntShifted(value, shift), fixed) << value;
    EXPECT_EQ(Utils::getShift(1), 15);
}

TEST(Camera, BuildsAPerspectiveThatSurvivesBadDistances) {
    Camera camera;
    const auto matrix = makeReference<Transform>();
    camera.setPerspective(90, 2, 1, 3);

    EXPECT_EQ(camera.getProjection(matrix), Camera::PERSPECTIVE);
    EXPECT_THAT(matrix->elements(), areNear({0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0}));
    EXPECT_EQ(camera.spriteDepthOffset, 32768);

    camera.setPerspective(90, 1, 0, 0);
    EXPECT_EQ(camera.spriteDepthOffset, 0);
}

}  // namespace

}  // namespace rida::testing
