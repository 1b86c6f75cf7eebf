#include "tools/bundle/tracks/Tracks.h"

#include "tools/bundle/ByteWriter.h"
#include "tools/bundle/Parallel.h"
#include "tools/bundle/tracks/LevelBuilder.h"

namespace bundle::tracks {
namespace {

std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

struct Source {
    Path file;
    int number = 0;
};

/// One for each track, in order. A file's name starts with its track's number.
std::vector<Source> sourcesIn(const Path& content) {
    const Path folder = content / "tracks";
    const std::vector<Path> files = listSources(folder, ".toml");
    if (files.size() != TRACK_COUNT) throw SourceError(folder, "files", "the world map has 23 tracks");

    std::vector<Source> sources;
    for (const Path& file : files) {
        const int number = int(sources.size());
        if (!file.filename().string().starts_with(twoDigits(number))) {
            throw SourceError(file, "name", "must start with " + twoDigits(number));
        }
        sources.push_back({file, number});
    }
    return sources;
}

Level levelOf(const Source& source) try {
    return buildLevel(readTrack(source.file, source.number).design);
} catch (const DesignError& error) {
    throw SourceError(source.file, "layout", error.what());
}

}  // namespace

std::vector<TrackRow> readTrackRows(const Path& content) {
    std::vector<TrackRow> rows;
    for (const auto& [file, number] : sourcesIn(content)) rows.push_back(readTrack(file, number).row);
    return rows;
}

Files compileTracks(const Path& content) {
    const std::vector<Level> levels = inParallel(sourcesIn(content), levelOf);

    Files files;
    ByteWriter records;
    for (int number = 0; number < TRACK_COUNT; ++number) {
        records.block(levelRecord(levels[number]));
        files["heightmap-" + twoDigits(number)] = heightMap(levels[number]);
    }
    files["levels"] = records.bytes();
    return files;
}

}  // namespace bundle::tracks
