#include "tools/bundle/database/Database.h"

#include <ranges>

#include "defaultpkg/constants/CCarSettings.h"
#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CResourceGroups.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CTables.h"
#include "tools/bundle/ByteWriter.h"
#include "tools/bundle/Ids.h"
#include "tools/bundle/database/Flow.h"
#include "tools/bundle/tracks/Tracks.h"

namespace bundle {
namespace {

using namespace defaultpkg;

/// The tables before this one are the framework's.
constexpr int FIRST_GAME_TABLE = CTables::GROUP_MASKS + 1;

constexpr int WEAPON_COLUMN_COUNT = 15;

/// The mask of group 0, which holds whatever no other group lists.
constexpr int EVERY_LOAD = 0x7FFFFFFF;

/// The bits that the named loads ask for and no other load does.
int maskOf(const Field& loads) {
    auto others = Ids("CResourceGroups", "LOAD_").all();
    for (int theme = 1; theme < CLevelSettings::THEME_ART_COUNT; ++theme)
        others["FIRST_THEME+" + std::to_string(theme)] = CResourceGroups::LOAD_FIRST_THEME << theme;

    int mask = 0;
    for (const Field& name : loads.list()) {
        const auto load = others.extract(name.text());
        if (!load) name.fail('"' + name.text() + "\" is no load");
        mask |= load.mapped();
    }
    for (const auto& [name, bits] : others) mask &= ~bits;

    if (mask == 0) loads.fail("must name a load");
    return mask;
}

/// Gives each id that a group lists under `kind` that group. An entry is "NAME" or "FIRST..LAST".
Table groupTable(const std::vector<Field>& groups, const std::string& kind, const Ids& ids, int count) {
    Table table{{1}, {static_cast<std::size_t>(count), std::vector{0}}};
    for (std::size_t group = 0; group < groups.size(); ++group) {
        for (const Field& entry : groups[group][kind].list()) {
            for (const int id : ids.rangeOf(entry)) {
                if (id >= count || table.rows[id][0] != 0)
                    entry.fail("holds an id that is too high, or in another group");
                table.rows[id][0] = static_cast<int>(group) + 1;
            }
        }
    }
    return table;
}

Tables compileGroups(const Field& source) {
    const std::vector<Field> groups = source.members();
    Table masks{{4}, {{EVERY_LOAD}}};
    for (const Field& group : groups) {
        group.allowOnly({"loads", "strings", "outfits", "sounds"});
        masks.rows.push_back({maskOf(group["loads"])});
    }
    return {{CTables::STRING_GROUPS, groupTable(groups, "strings", Ids("CStrings"), CStrings::COUNT)},
            {CTables::OUTFIT_GROUPS, groupTable(groups, "outfits", Ids("COutfits"), COutfits::COUNT)},
            {CTables::SOUND_GROUPS, groupTable(groups, "sounds", Ids("CSounds"), CSounds::COUNT)},
            {CTables::GROUP_MASKS, masks}};
}

/// A table of 16-bit cells from lines of numbers.
Table tuningTable(const Field& source, std::size_t rowCount, std::size_t columnCount) {
    Table table{std::vector(columnCount, 2), {}};
    for (const Field& line : source.members()) {
        std::vector<int>& row = table.rows.emplace_back();
        for (const Field& cell : line.list(columnCount)) row.push_back(cell.integer(INT16_MIN, INT16_MAX));
    }
    if (table.rows.size() != rowCount) source.fail("must have " + std::to_string(rowCount) + " lines");
    return table;
}

void checkCells(const Field& line, std::size_t count, int least, int most = INT16_MAX) {
    if (!line.exists()) line.fail("is missing");

    const std::vector<Field> cells = line.list();
    for (const Field& cell : cells | std::views::take(count)) cell.integer(least, most);
}

/// Refuses what the game would divide by zero with, overflow on, or never put on sale.
void checkTuning(const Field& tuning) {
    constexpr int SHORTEST_HEALING_MS = 240;
    constexpr int LARGEST_RADIUS = 1023;
    constexpr int HIGHEST_PRICE = 9999;

    const Field cars = tuning["cars"];
    checkCells(cars["top_speed"], CCarSettings::FIRST_UPGRADE, 1);
    checkCells(cars["mass"], CCarSettings::FIRST_UPGRADE, 1);
    checkCells(cars["healing_ms"], CCarSettings::FIRST_UPGRADE, SHORTEST_HEALING_MS);
    checkCells(tuning["weapons"]["radius"], WEAPON_COLUMN_COUNT, 0, LARGEST_RADIUS);

    // Only the themes, which come first, raise the shop's level.
    int themesBefore = 0;
    for (const Field& item : tuning["shop"].members()) {
        item.list(2)[CTables::ITEM_PRICE].integer(1, HIGHEST_PRICE);
        item.list(2)[CTables::ITEM_UNLOCK_LEVEL].integer(0, std::min(themesBefore++, CItem::FIRST_VEHICLE));
    }
}

Tables compileTuning(const Field& tuning) {
    checkTuning(tuning);
    return {{CTables::AI_PROFILES, tuningTable(tuning["drivers"], 7, 4)},
            {CTables::CARS, tuningTable(tuning["cars"], 19, 15)},
            {CTables::SHOP_ITEMS, tuningTable(tuning["shop"], CItem::COUNT, 2)},
            {CTables::WEAPONS, tuningTable(tuning["weapons"], 5, WEAPON_COLUMN_COUNT)}};
}

Table trackTable(const Path& content) {
    Table table{std::vector(tracks::TrackRow().size(), 2), {}};
    for (const tracks::TrackRow& row : tracks::readTrackRows(content))
        table.rows.emplace_back(row.begin(), row.end());
    return table;
}

Bytes cellsOf(const Table& table) {
    ByteWriter cells;
    for (std::size_t column = 0; column < table.widths.size(); ++column) {
        for (const std::vector<int>& row : table.rows) cells.number(row.at(column), table.widths[column]);
    }
    return cells.bytes();
}

}  // namespace

Files writeDatabase(const Tables& tables) {
    ByteWriter meta;
    ByteWriter framework;
    ByteWriter game;
    meta.zeros(3).u8(FIRST_GAME_TABLE).u8(CTables::COUNT - FIRST_GAME_TABLE);
    framework.u32(0);
    game.u32(0);

    for (int id = 0; id < CTables::COUNT; ++id) {
        const Table table = tables.contains(id) ? tables.at(id) : Table();
        const Bytes cells = cellsOf(table);
        meta.u8(std::ssize(table.widths)).append(table.widths).u16(std::ssize(table.rows));
        (id < FIRST_GAME_TABLE ? framework : game).block(cells);
    }
    meta.zeros(CTables::COUNT);  // every table is small enough to stay resident: group 0

    return {{"dbmeta", meta.bytes()}, {"db", framework.bytes()}, {"dbgame", game.bytes()}};
}

Files compileDatabase(const Path& content) {
    Tables tables = compileFlow(Field::read(content / "flow.toml"));
    tables.merge(compileGroups(Field::read(content / "groups.toml")));
    tables.merge(compileTuning(Field::read(content / "tuning.toml")));
    tables[CTables::TRACKS] = trackTable(content);
    return writeDatabase(tables);
}

}  // namespace bundle
