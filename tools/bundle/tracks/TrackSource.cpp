// Reads a track's TOML source.
#include <toml++/toml.h>

#include <algorithm>

#include "defaultpkg/constants/CTables.h"
#include "tools/bundle/tracks/Tracks.h"

namespace bundle::tracks {
namespace {

using defaultpkg::CTables;

/// A value of the source that knows its own name, for complaints.
class Field {
public:
    Field(const std::filesystem::path& file, std::string name, const toml::node* node)
        : _file(file), _name(std::move(name)), _node(node) {}

    bool exists() const { return _node != nullptr; }
    [[noreturn]] void fail(const std::string& complaint) const {
        throw models::SourceError(_file, _name, complaint);
    }

    Field operator[](const std::string& key) const {
        if (!_node || !_node->is_table()) fail("must be a table");
        return {_file, _name.empty() ? key : _name + "." + key, _node->as_table()->get(key)};
    }

    /// A list that is left out is empty.
    std::vector<Field> list() const {
        std::vector<Field> fields;
        if (!_node) return fields;
        if (!_node->is_array()) fail("must be a list");

        for (const toml::node& node : *_node->as_array()) {
            fields.emplace_back(_file, _name + "[" + std::to_string(fields.size()) + "]", &node);
        }
        return fields;
    }

    std::vector<Field> list(std::size_t count) const {
        if (list().size() != count) fail("must be a list of " + std::to_string(count));
        return list();
    }

    double number(int least, int most) const {
        const std::optional<double> value = _node ? _node->value<double>() : std::nullopt;
        if (!(value && *value >= least && *value <= most)) {
            fail("must be a number from " + std::to_string(least) + " to " + std::to_string(most));
        }
        return *value;
    }

    int choice(const std::vector<std::string>& names) const {
        const auto found = std::ranges::find(names, _node ? _node->value_or(std::string()) : "");
        if (found == names.end()) fail("is not a known name");
        return int(found - names.begin());
    }

private:
    const std::filesystem::path& _file;
    std::string _name;
    const toml::node* _node;
};

constexpr int TIME_ATTACK = 2;
constexpr int MEDAL_COUNT = 3;
constexpr int LARGEST_AMOUNT = 9999;

/// Gold, silver and bronze, which `order` must leave as they are.
template <typename Order>
void readMedals(const Field& field, Order order, int* columns) {
    std::ranges::transform(field.list(MEDAL_COUNT), columns,
                           [](const Field& medal) { return int(medal.number(1, LARGEST_AMOUNT)); });
    if (!std::is_sorted(columns, columns + MEDAL_COUNT, order)) field.fail("must run from gold to bronze");
}

TrackRow readRow(const Field& source, int number) {
    TrackRow row = {};
    row[CTables::TRACK_MODE] = source["mode"].choice({"single", "team", "time"});
    row[CTables::TRACK_THEME] = int(source["theme"].number(0, 4));
    row[CTables::TRACK_SKILL] = int(source["skill"].number(0, 3));
    row[CTables::TRACK_LEVEL] = number;

    readMedals(source["prizes"], std::greater(), &row[CTables::TRACK_PRIZE_GOLD]);
    if (row[CTables::TRACK_MODE] == TIME_ATTACK)
        readMedals(source["limits"], std::less(), &row[CTables::TRACK_LIMIT_GOLD]);
    return row;
}

/// A waypoint that gives no width keeps that of the one before.
std::vector<Waypoint> readRoad(const Field& road) {
    std::vector<Waypoint> waypoints;
    for (const Field& field : road.list()) {
        const std::vector<Field> at = field["at"].list(2);
        waypoints.push_back({
            .at = {at[0].number(0, MAP_COLUMNS), at[1].number(0, MAP_ROWS)},
            .radius = field["radius"].exists() ? field["radius"].number(0, MAP_ROWS) : 0,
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
    design.seed = int(landscape["seed"].number(0, LARGEST_AMOUNT));
    design.dunes = landscape["dunes"].number(0, 100);
    design.scenery = landscape["scenery"].number(0, 1);
    return design;
}

}  // namespace

Track readTrack(const std::filesystem::path& file, int number) {
    const toml::table table = toml::parse(models::readSource(file), file.string());
    const Field source(file, "", &table);
    return {readRow(source, number), readDesign(source)};
}

}  // namespace bundle::tracks
