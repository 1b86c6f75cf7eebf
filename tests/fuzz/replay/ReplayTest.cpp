#include <gtest/gtest.h>

#include "tests/fuzz/FuzzTargets.h"

namespace rida::testing {
namespace {

TEST(FuzzTargets, TakeTheirSeedsAndSurviveThemDamaged) {
    for (const FuzzTarget& target : fuzzTargets()) {
        SCOPED_TRACE(target.name);
        int refused = 0;

        for (const std::string& seed : target.seeds()) {
            EXPECT_TRUE(target.read(seed));

            const std::string half = seed.substr(0, seed.size() / 2);
            refused += !target.read(half);
            refused += !target.read(half + std::string(half.size(), '\xFF'));
        }
        EXPECT_GT(refused, 0);
    }
}

}  // namespace
}  // namespace rida::testing
