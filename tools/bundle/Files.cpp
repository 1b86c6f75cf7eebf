#include "tools/bundle/Files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace bundle {
namespace {

namespace fs = std::filesystem;

/// Lists what the last run wrote, so that only the compiler's own files are ever deleted.
constexpr const char* MANIFEST = ".manifest";

void replaceFile(const Path& file, const Bytes& bytes) {
    const Path temporary = file.string() + ".new";
    std::ofstream stream(temporary, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    stream.close();
    if (!stream) throw std::runtime_error(file.string() + ": cannot be written");

    fs::rename(temporary, file);
}

void removeStaleFiles(const Path& folder, const Files& files) {
    std::ifstream manifest(folder / MANIFEST);
    for (std::string name; std::getline(manifest, name);) {
        if (!files.contains(name)) fs::remove(folder / Path(name).filename());
    }
}

}  // namespace

std::string readSource(const Path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw SourceError(file, "file", "cannot be read");

    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::vector<Path> listSources(const Path& folder, const std::string& extension) {
    if (!fs::is_directory(folder)) throw SourceError(folder, "folder", "cannot be read");

    std::vector<Path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

void writeBundle(const Path& folder, const Files& files) {
    fs::create_directories(folder);
    removeStaleFiles(folder, files);

    std::string names;
    for (const auto& [name, bytes] : files) {
        replaceFile(folder / name, bytes);
        names += name + '\n';
    }
    replaceFile(folder / MANIFEST, {names.begin(), names.end()});
}

}  // namespace bundle
