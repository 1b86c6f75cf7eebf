// Reading the sources of tracks and models, and what is made of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bundle::models {

/// The contents of bundle files, by name.
using Files = std::map<std::string, std::vector<std::uint8_t>>;

struct SourceError : std::runtime_error {
    SourceError(const std::filesystem::path& file, const std::string& entry, const std::string& complaint)
        : std::runtime_error(file.string() + ": " + entry + ": " + complaint) {}
};

inline std::string readSource(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw SourceError(file, "file", "cannot be read");

    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

}  // namespace bundle::models
