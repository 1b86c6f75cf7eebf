#include "tools/bundle/database/Database.h"

#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/COutfits.h"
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

/// Gives each id that a group lists under `kind` that group. An entry is "NAME" or "FIRST..LAST".
Table groupTable(const std::vector<Field>& groups, const std::string& kind, const Ids& ids, int count) {
    Table table{{1}, {static_cast<std::size_t>(count), std::vector{0}}};
    for (std::size_t group = 0; group < groups.size(); ++group) {
        for (const Field& entry : groups[group][kind].list()) {
            for (const int id : ids.rangeOf(entry)) {
                if (id >= count || table.rows[id][0] != 0)
                    entry.fail("holds an id that is too high, or in another group");
                table.rows[id][0] = static_cast<int>(group);
            }
        }
    }
    return table;
}

Tables compileGroups(const Field& source) {
    const std::vector<Field> groups = source.members();
    Table masks{{4}, {}};
    for (const Field& group : groups) {
        group.allowOnly({"mask", "strings", "outfits", "sounds"});
        masks.rows.push_back({group["mask"].integer(1, 0x7FFFFFFF)});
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

Tables compileTuning(const Field& tuning) {
    return {{CTables::AI_PROFILES, tuningTable(tuning["drivers"], 7, 4)},
            {CTables::CARS, tuningTable(tuning["cars"], 19, 15)},
            {CTables::SHOP_ITEMS, tuningTable(tuning["shop"], CItem::COUNT, 2)},
            {CTables::WEAPONS, tuningTable(tuning["weapons"], 5, 15)}};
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
