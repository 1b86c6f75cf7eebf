// The readers of untrusted bytes, each as a function that must survive any input.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace rida::testing {

struct FuzzTarget {
    const char* name;

    /// Sound inputs, for a fuzzer to start from.
    std::vector<std::string> (*seeds)();

    /// Answers whether the reader took the input.
    bool (*read)(const std::string& input);
};

std::span<const FuzzTarget> fuzzTargets();

}  // namespace rida::testing
