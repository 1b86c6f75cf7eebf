#include "defaultpkg/model/Clock.h"

#include <gtest/gtest.h>

#include "tests/support/TestHost.h"

namespace defaultpkg {
namespace {

struct ClockTest : ::testing::Test {
    rida::testing::TestHost host;
    Reference<Clock> clock = makeReference<Clock>();
};

TEST_F(ClockTest, LeavesOutPausesAndForgetsEverythingWhenStopped) {
    clock->start();
    host.stall(1000);
    clock->pause();
    host.stall(500);
    EXPECT_EQ(clock->update(), 1000);

    clock->start();
    host.stall(200);
    EXPECT_EQ(clock->getTime(), 1000);
    EXPECT_EQ(clock->update(), 1200);

    clock->stop();
    host.stall(70);
    EXPECT_EQ(clock->update(), 0);
    clock->start();
    host.stall(30);
    EXPECT_EQ(clock->update(), 30);
}

TEST_F(ClockTest, ASecondPauseRestartsThePause) {
    clock->start();
    clock->pause();
    host.stall(300);
    clock->pause();
    host.stall(500);
    clock->start();
    EXPECT_EQ(clock->getTime(), 300);
}

TEST_F(ClockTest, AChildMovesOnlyWithItsParentsReading) {
    const auto child = makeReference<Clock>(clock);
    clock->start();
    child->start();

    host.stall(60);
    EXPECT_EQ(child->update(), 0);
    clock->update();
    EXPECT_EQ(child->update(), 60);
}

}  // namespace
}  // namespace defaultpkg
