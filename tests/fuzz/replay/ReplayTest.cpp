#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

/// A few inputs that the fuzzer found for each target. Those named "refused-..." once broke their reader.
TEST(FuzzTargets, SurviveTheirCorpus) {
    namespace fs = std::filesystem;

    for (const FuzzTarget& target : fuzzTargets()) {
        const fs::path folder = fs::path(RIDA_FUZZ_CORPUS_DIR) / target.name;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;

        for (const fs::path& file : fs::directory_iterator(folder)) {
            SCOPED_TRACE(file);
            std::ostringstream bytes;
            bytes << std::ifstream(file, std::ios::binary).rdbuf();

            const bool taken = target.read(bytes.str());
            if (file.filename().string().starts_with("refused-")) {
                EXPECT_FALSE(taken);
            }
        }
    }
}

}  // namespace
}  // namespace rida::testing
