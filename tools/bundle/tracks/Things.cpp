// Places the crates and barrels on the road and strews scenery beside it.
#include <algorithm>

#include "tools/bundle/tracks/LevelBuilder.h"
#include "tools/bundle/tracks/Noise.h"

namespace bundle::tracks {
namespace {

/// How far an item may be moved along the road to get it off a cell's border.
constexpr double ITEM_LEEWAY = 3;
/// Scenery further than this from the road is never in view.
constexpr double SCENERY_DEPTH = 9;
constexpr double GROVE_SIZE = 4;

struct PropRule {
    Thing::Type type;
    double share;      ///< of the places that are still free when its turn comes
    double clearance;  ///< least distance to the road; tall props keep back so as not to hide it
    double spacing;    ///< least distance to another of its type
    double footprint;  ///< least distance to any later prop
};

// The game drops a prop that stands within a tile of a fence post or of another prop.
constexpr std::array<PropRule, 4> PROP_RULES = {{
    {Thing::LANDMARK, 0.25, 2.6, 15, 2.2},
    {Thing::TALL_PROP, 0.22, 2.4, 2.5, 1.5},
    {Thing::MEDIUM_PROP, 0.42, 2, 2, 1.5},
    {Thing::SMALL_PROP, 1, 1.8, 1.5, 1.5},
}};

/// A car touches only the items of the cell that it is in, so one on a border is easily missed.
int cellBordersAt(Tile tile) {
    const auto isOnBorder = [](int index, int size) { return index % size == 0 || index % size == size - 1; };
    return isOnBorder(tile.column, CELL_COLUMNS) + isOnBorder(tile.row, CELL_ROWS);
}

Tile itemTile(const Road& road, Spot spot) {
    const auto tileAt = [&](double shift) {
        return Tile::at(road.at(road.distanceOf(spot) + shift).beside(spot.side));
    };

    Tile best = tileAt(0);
    for (double shift = 1; shift <= ITEM_LEEWAY; ++shift) {
        for (const Tile tile : {tileAt(shift), tileAt(-shift)}) {
            if (cellBordersAt(tile) < cellBordersAt(best)) best = tile;
        }
    }
    return best;
}

bool hasRoom(const std::vector<Thing>& props, const PropRule& rule, Tile tile) {
    return std::ranges::all_of(props, [&](const Thing& prop) {
        const PropRule& other = *std::ranges::find(PROP_RULES, prop.type, &PropRule::type);
        return length(prop.tile.centre() - tile.centre()) >=
               (prop.type == rule.type ? rule.spacing : other.footprint);
    });
}

/// The tiles that may carry a prop, which gather in groves.
std::vector<Tile> scenerySites(const Design& design, const Road& road) {
    const Noise groves(design.seed, Noise::GROVES);
    const Noise chance(design.seed, Noise::PROP_CHANCE);

    std::vector<Tile> sites;
    std::ranges::copy_if(allTiles(), std::back_inserter(sites), [&](Tile tile) {
        const double density = 2 * design.scenery * groves.swell(tile.centre(), GROVE_SIZE);
        return tile.isInsideMap(1) && road.clearance(tile.centre()) < SCENERY_DEPTH &&
               chance.at(tile) < density;
    });

    // Nearest first, so that the few landmarks stand where they are seen.
    std::ranges::stable_sort(sites, {}, [&](Tile tile) { return road.clearance(tile.centre()); });
    return sites;
}

std::vector<Thing> strewScenery(const Design& design, const Road& road) {
    const std::vector<Tile> sites = scenerySites(design, road);

    std::vector<Thing> props;
    for (const PropRule& rule : PROP_RULES) {
        const Noise pick(design.seed * Thing::LANDMARK + rule.type, Noise::PROP_KIND);
        for (const Tile tile : sites) {
            if (pick.at(tile) < rule.share && road.clearance(tile.centre()) >= rule.clearance &&
                hasRoom(props, rule, tile)) {
                props.push_back({rule.type, tile});
            }
        }
    }
    return props;
}

}  // namespace

std::vector<Thing> placeThings(const Design& design, const Road& road) {
    std::vector<Thing> things = strewScenery(design, road);
    for (const Spot spot : design.crates) things.push_back({Thing::CRATE, itemTile(road, spot)});
    for (const Spot spot : design.barrels) things.push_back({Thing::BARREL, itemTile(road, spot)});
    return things;
}

}  // namespace bundle::tracks
