// The stage that compiles content/tracks.
#pragma once

#include <array>

#include "tools/bundle/Files.h"
#include "tools/bundle/tracks/Design.h"

namespace bundle::tracks {

inline constexpr int TRACK_COUNT = 23;

/// A row of the database's table of tracks; CTables names the columns.
using TrackRow = std::array<int, 10>;

struct Track {
    TrackRow row = {};
    Design design;
};

/// Reads one source. The track has the level of its own number.
Track readTrack(const Path& file, int number);

/// The whole table of tracks.
std::vector<TrackRow> readTrackRows(const Path& content);

/// "levels" and the height maps.
Files compileTracks(const Path& content);

}  // namespace bundle::tracks
