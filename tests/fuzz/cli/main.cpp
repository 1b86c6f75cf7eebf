#include <cstdint>
#include <filesystem>
#include <fstream>

#include "com/halvora/platform/host/Log.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

namespace host = com::halvora::platform::host;
using rida::testing::FuzzTarget;

const FuzzTarget* target = nullptr;

const FuzzTarget& targetNamed(std::string_view name) {
    std::string names;
    for (const FuzzTarget& candidate : rida::testing::fuzzTargets()) {
        if (candidate.name == name) return candidate;
        names += std::string(" ") + candidate.name;
    }
    host::exitWith("usage: rida-fuzz TARGET CORPUS [libFuzzer's options]; the targets are%s", names.c_str());
}

/// A file in place of the folder is an input to run again, and needs no seeds.
void seed(const std::filesystem::path& corpus) {
    if (is_regular_file(corpus)) return;
    create_directories(corpus);

    int number = 0;
    for (const std::string& bytes : target->seeds())
        std::ofstream(corpus / ("seed-" + std::to_string(++number)), std::ios::binary) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    char** const arguments = *argv;
    target = &targetNamed(*argc > 2 ? arguments[1] : "");
    seed(arguments[2]);

    // libFuzzer gets the command line without the target's name.
    arguments[1] = arguments[0];
    --*argc;
    ++*argv;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    target->read(std::string(data, data + size));
    return 0;
}
