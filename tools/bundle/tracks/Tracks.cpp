#include "tools/bundle/tracks/Tracks.h"

#include <algorithm>

#include "tools/bundle/tracks/LevelBuilder.h"

namespace bundle::tracks {
namespace {


std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

/// A track's file is the one whose name starts with its number.
Path sourceOf(const Path& content, int number) {
    const Path folder = content / "tracks";

    std::vector<Path> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        const Path& file = entry.path();
        if (file.extension() == ".toml" && file.filename().string().starts_with(twoDigits(number)))
            files.push_back(file);
    }
    if (files.size() != 1) throw SourceError(folder, "track " + twoDigits(number), "needs exactly one file");
    return files[0];
}

Level levelOf(const Path& file, int number) try {
    return buildLevel(readTrack(file, number).design);
} catch (const DesignError& error) {
    throw SourceError(file, "layout", error.what());
}

}  // namespace

std::vector<TrackRow> readTrackRows(const Path& content) {
    std::vector<TrackRow> rows;
    for (int number = 0; number < TRACK_COUNT; ++number)
        rows.push_back(readTrack(sourceOf(content, number), number).row);
    return rows;
}

Files compileTracks(const Path& content) {
    Files files;
    std::vector<std::uint8_t>& levels = files["levels"];

    for (int number = 0; number < TRACK_COUNT; ++number) {
        const Level level = levelOf(sourceOf(content, number), number);
        const std::vector<std::uint8_t> record = levelRecord(level);

        levels.insert(levels.end(), {std::uint8_t(record.size() >> 8), std::uint8_t(record.size())});
        levels.insert(levels.end(), record.begin(), record.end());
        files["heightmap-" + twoDigits(number)] = heightMap(level);
    }
    return files;
}

}  // namespace bundle::tracks
