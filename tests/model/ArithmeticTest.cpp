#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "defaultpkg/model/Clock.h"
#include "defaultpkg/model/VectorMath.h"
#include "tests/support/TestHost.h"

namespace defaultpkg {
namespace {

TEST(FixedPoint, SinesComeFromTheRecurrence) {
    int belowRounded = 0;
    for (int angle = 0; angle <= FixedPoint::QUARTER_TURN; ++angle) {
        const long rounded = std::lround(65536 * std::sin(angle * std::numbers::pi / 256));
        const long gap = rounded - FixedPoint::sin(angle, 1.0_fx);
        ASSERT_TRUE(gap == 0 || gap == 1) << angle;
        belowRounded += static_cast<int>(gap);
    }
    EXPECT_EQ(belowRounded, 41);

    EXPECT_EQ(FixedPoint::sin(252, 1.0_fx), 3215);
    EXPECT_EQ(FixedPoint::sin(260, 1.0_fx), -3215);
    EXPECT_EQ(FixedPoint::sin(-128, 1.0_fx), -1.0_fx);
    EXPECT_EQ(FixedPoint::cos(64 + 512, 1.0_fx), 46341);
    EXPECT_EQ(FixedPoint::sin(-1, 10), -1) << "products round down";
}

TEST(FixedPoint, ProductsFloorAndQuotientsTruncate) {
    EXPECT_EQ(FixedPoint::multiply(-1, 0.5_fx), -1);
    EXPECT_EQ(FixedPoint::multiply(300.0_fx, 100.0_fx), 30000.0_fx);
    EXPECT_EQ(FixedPoint::divide(-1, 2.0_fx), 0);
    EXPECT_EQ(FixedPoint::divide(30000.0_fx, 100.0_fx), 300.0_fx);
    EXPECT_EQ(FixedPoint::fraction(-2, 3), -0xAAAA);
}

TEST(FixedPoint, SquareRootsRoundDown) {
    for (std::int64_t value = 1; value <= INT_MAX; value += value / 3 + 1) {
        const std::int64_t root = FixedPoint::sqrtF(static_cast<int>(value));
        EXPECT_LE(root * root, value << 16);
        EXPECT_GT((root + 1) * (root + 1), value << 16);
    }
    EXPECT_EQ(FixedPoint::sqrtF(0), 0);
    EXPECT_EQ(FixedPoint::sqrtF(-4.0_fx), 0);
}

TEST(FixedPoint, APathThatStopsOnALineCrossesItOnce) {
    const auto crosses = [](int from, int to) {
        return FixedPoint::isIntersectingLinesI(from, 5.0_fx, to, 5.0_fx, 900.0_fx, 0, 900.0_fx, 2000.0_fx);
    };
    EXPECT_TRUE(crosses(890.0_fx, 910.0_fx));
    EXPECT_TRUE(crosses(910.0_fx, 890.0_fx));
    EXPECT_FALSE(crosses(880.0_fx, 890.0_fx));
    EXPECT_NE(crosses(890.0_fx, 900.0_fx), crosses(900.0_fx, 910.0_fx));
}

TEST(FixedPoint, TheLowestRandomIntGivesAValidIndex) {
    // Run the generator one step backwards from a state whose output is the lowest int.
    constexpr std::uint64_t MULTIPLIER = 0x5DEECE66D;
    constexpr std::uint64_t INVERSE = 0xDFE05BCB1365;
    constexpr auto SEED =
        static_cast<std::int64_t>((((std::uint64_t{1} << 47) - 0xB) * INVERSE) ^ MULTIPLIER);

    const rida::testing::TestHost host;
    Clock::__clinit();
    Clock::_Random->setSeed(SEED);
    ASSERT_EQ(Clock::nextRandomInt(), INT_MIN);

    Clock::_Random->setSeed(SEED);
    EXPECT_EQ(FixedPoint::getPositiveRandom(100), 48);
    Clock::__clfinalize();
}

TEST(VectorMath, AnglesTurnTowardsPositiveYAndHeadingsAwayFromIt) {
    EXPECT_EQ(VectorMath::angle(0, 0), 0);
    EXPECT_EQ(VectorMath::angle(1.0_fx, 0), 0);
    EXPECT_EQ(VectorMath::angle(0, 1.0_fx), 129);
    EXPECT_EQ(VectorMath::angle(-1.0_fx, -1.0_fx), 320);

    for (int heading = 0; heading < FixedPoint::FULL_TURN; ++heading) {
        const int measured = VectorMath::headingOf(Vector::polar(heading, 100.0_fx));
        EXPECT_LE(std::abs(VectorMath::getRelativeAngleBetweenTwoAngles(measured, heading)), 2) << heading;
    }
}

TEST(VectorMath, VectorOperationsLeaveTheirResultBehind) {
    VectorMath::_polarToVector(128, 3.0_fx);
    EXPECT_EQ(VectorMath::resultVector(), (Vector{0, -3.0_fx}));
    VectorMath::pointRotate2D(2.0_fx, 5.0_fx, 128);
    EXPECT_EQ(VectorMath::resultVector(), (Vector{5.0_fx, -2.0_fx}));
    VectorMath::divideI(-7, 7, 2);
    EXPECT_EQ(VectorMath::resultVector(), (Vector{-3, 3}));
    VectorMath::multiplyF(-7, 7, 0.5_fx);
    EXPECT_EQ(VectorMath::resultVector(), (Vector{-4, 3}));

    VectorMath::addTwoVectorsAndClampLengthIfNecessary(3.0_fx, 0, 0, 4.0_fx, 5.0_fx);
    EXPECT_EQ(VectorMath::resultVector(), (Vector{3.0_fx, 4.0_fx}));
    VectorMath::addTwoVectorsAndClampLengthIfNecessary(3.0_fx, 0, 4.0_fx, 0, 5.0_fx);
    EXPECT_EQ(VectorMath::resultVector(), (Vector{5.0_fx, 0}));
}

TEST(VectorMath, LengthsSaturateInsteadOfWrapping) {
    EXPECT_EQ(VectorMath::normSqr(8.0_fx, 0), 8.0_fx);
    EXPECT_EQ(VectorMath::normSqr(512.0_fx, 0), INT_MAX);
    EXPECT_EQ(VectorMath::norm(3.0_fx, -4.0_fx), 5.0_fx);
    EXPECT_EQ(VectorMath::norm(3000.0_fx, 4000.0_fx), 5000.0_fx);
    EXPECT_EQ(VectorMath::norm(INT_MAX, INT_MIN), INT_MAX);
}

TEST(VectorMath, RoundingAndBlendingKeepTheirQuirks) {
    EXPECT_EQ(VectorMath::roundFixed(1.5_fx), 2);
    EXPECT_EQ(VectorMath::roundFixed(-0.25_fx), -2);
    EXPECT_EQ(VectorMath::roundFixed(-0.75_fx), -1);
    EXPECT_EQ(VectorMath::lerp(256, 0, 0), 255);

    EXPECT_EQ(VectorMath::getRelativeAngleBetweenTwoAngles(10, 500), 22);
    EXPECT_EQ(VectorMath::getRelativeAngleBetweenTwoAngles(500, 10), -22);
    EXPECT_EQ(VectorMath::getAbsRelativeAngle(-250), 6);
    EXPECT_EQ(VectorMath::interpolateBetweenAngles(500, 10, 128), 509);
    EXPECT_EQ(VectorMath::interpolateBetweenAnglesF(10.0_fx, 506.0_fx, 0.5_fx), 514.0_fx);
}

TEST(VectorMath, CirclesTouchAtTheRootOfTheirSquaredRadii) {
    EXPECT_TRUE(VectorMath::circlesCollide(0, 0, 28.0_fx, 0, 20.0_fx, 20.0_fx));
    EXPECT_FALSE(VectorMath::circlesCollide(0, 0, 29.0_fx, 0, 20.0_fx, 20.0_fx));
}

TEST(VectorMath, ABlastFadesToItsEdgeAndReachesNothingBeyond) {
    const auto force = [](int x, int radius) {
        return VectorMath::calculateExplosionForce(0, 0, x, 0, radius);
    };

    EXPECT_EQ(force(19.0_fx, 100.0_fx), 1.0_fx);
    EXPECT_EQ(force(50.0_fx, 100.0_fx), 0.390625_fx);
    EXPECT_EQ(force(100.0_fx, 100.0_fx), 0);
    EXPECT_EQ(force(2048.0_fx, 100.0_fx), 0) << "the square of this wraps to 0 in 32 bits";
    EXPECT_EQ(force(0, 0), 0);
}

}  // namespace
}  // namespace defaultpkg
