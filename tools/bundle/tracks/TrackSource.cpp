// Reads a track's TOML source.
#include <algorithm>

#include "defaultpkg/constants/CTables.h"
#include "tools/bundle/Field.h"
#include "tools/bundle/tracks/Tracks.h"

namespace bundle::tracks {
namespace {

using defaultpkg::CTables;

constexpr int TIME_ATTACK = 2;
constexpr int MEDAL_COUNT = 3;
constexpr int LARGEST_AMOUNT = 9999;

/// Gold, silver and bronze, which `order` must leave as they are.
template <typename Order>
void readMedals(const Field& field, Order order, int* columns) {
    std::ranges::transform(field.list(MEDAL_COUNT), columns,
                           [](const Field& medal) { return medal.integer(1, LARGEST_AMOUNT); });
    if (!std::is_sorted(columns, columns + MEDAL_COUNT, order)) field.fail("must run from gold to bronze");
}

TrackRow readRow(const Field& source, int number) {
    TrackRow row = {};
    row[CTables::TRACK_MODE] = source["mode"].choice({"single", "team", "time"});
    row[CTables::TRACK_THEME] = source["theme"].integer(0, 4);
    row[CTables::TRACK_SKILL] = source["skill"].integer(0, 3);
    row[CTables::TRACK_LEVEL] = number;

    readMedals(source["prizes"], std::greater(), &row[CTables::TRACK_PRIZE_GOLD]);
    if (row[CTables::TRACK_MODE] == TIME_ATTACK) {
        readMedals(source["limits"], std::less(), &row[CTables::TRACK_LIMIT_GOLD]);
    }
    return row;
}

/// A waypoint that gives no width keeps that of the one before.
std::vector<Waypoint> readRoad(const Field& road) {
    std::vector<Waypoint> waypoints;
    for (const Field& field : road.list()) {
        field.allowOnly({"at", "radius", "height", "width"});
        const std::vector<Field> at = field["at"].list(2);
        waypoints.push_back({
            .at = {at[0].number(0, MAP_COLUMNS), at[1].number(0, MAP_ROWS)},
            .radius = field["radius"].numberOr(0, 0, MAP_ROWS),
            .height = field["height"].number(0, 254),
            .width = field["width"].exists() || waypoints.empty() ? field["width"].number(4, 9)
                                                                  : waypoints.back().width,
        });
    }
    return waypoints;
}

Spot readSpot(const Field& field) {
    const std::vector<Field> pair = field.list(2);
    return {pair[0].number(0, 100), pair[1].number(-5, 5)};
}

Hazard readHazard(const Field& field) {
    return {Surface(field["surface"].choice({"rough", "slick", "mud"})), readSpot(field["from"]),
            field["length"].number(1, 20)};
}

Design readDesign(const Field& source) {
    Design design;
    design.road = readRoad(source["road"]);
    std::ranges::transform(source["crates"].list(), std::back_inserter(design.crates), readSpot);
    std::ranges::transform(source["barrels"].list(), std::back_inserter(design.barrels), readSpot);
    std::ranges::transform(source["hazards"].list(), std::back_inserter(design.hazards), readHazard);

    const Field landscape = source["landscape"];
    design.seed = landscape["seed"].integer(0, LARGEST_AMOUNT);
    design.dunes = landscape["dunes"].number(0, 100);
    design.scenery = landscape["scenery"].number(0, 1);
    return design;
}

}  // namespace

Track readTrack(const Path& file, int number) {
    const Field source = Field::read(file);
    source.allowOnly(
        {"theme", "mode", "skill", "prizes", "limits", "road", "crates", "barrels", "hazards", "landscape"});
    return {readRow(source, number), readDesign(source)};
}

}  // namespace bundle::tracks
