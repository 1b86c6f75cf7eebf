// What every stage of the compiler reads, makes and complains about.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace bundle {

using Path = std::filesystem::path;
using Bytes = std::vector<std::uint8_t>;

/// The contents of bundle files, by name.
using Files = std::map<std::string, Bytes>;

/// A mistake in the content. It fails the build.
struct SourceError : std::runtime_error {
    SourceError(const Path& file, const std::string& entry, const std::string& complaint)
        : std::runtime_error(file.string() + ": " + entry + ": " + complaint) {}
};

std::string readSource(const Path& file);

/// The files of a folder that end in `extension` (".toml"), sorted by name.
std::vector<Path> listSources(const Path& folder, const std::string& extension);

/// Makes the folder hold these files and no others. A game that is reading it never sees half a file.
void writeBundle(const Path& folder, const Files& files);

}  // namespace bundle
