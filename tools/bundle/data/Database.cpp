#include "tools/bundle/data/Database.h"

#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CTables.h"
#include "tools/bundle/data/Flow.h"
#include "tools/bundle/tracks/Tracks.h"

namespace bundle {
namespace {

using namespace defaultpkg;

/// The tables before this one are the framework's.
constexpr int FIRST_GAME_TABLE = CTables::GROUP_MASKS + 1;

/// Gives each id that a group lists under `kind` that group. An entry is "NAME" or "FIRST..LAST".
Table groupTable(const std::vector<Entry>& groups, const std::string& kind, std::string_view holder, int count) {
    Table table{{1}, {static_cast<std::size_t>(count), std::vector{0}}};
    for (std::size_t group = 0; group < groups.size(); ++group) {
        if (!groups[group].has(kind)) continue;

        for (const Entry& entry : groups[group][kind].items()) {
            const std::string range = entry.text();
            const std::size_t dots = range.find("..");
            const int first = entry.id(holder, range.substr(0, dots));
            const int last = dots == std::string::npos ? first : entry.id(holder, range.substr(dots + 2));

            for (int id = first; id <= last; ++id) {
                if (id >= count || table.rows[id][0] != 0) entry.refuse("holds an id that is too high, or in another group");
                table.rows[id][0] = static_cast<int>(group);
            }
        }
    }
    return table;
}

Tables compileGroups(const Entry& source) {
    const std::vector<Entry> groups = source.items();
    Table masks{{4}, {}};
    for (const Entry& group : groups) {
        group.allowOnly({"mask", "strings", "outfits", "sounds"});
        masks.rows.push_back({group["mask"].integer()});
    }
    return {{CTables::STRING_GROUPS, groupTable(groups, "strings", "CStrings", CStrings::COUNT)},
            {CTables::OUTFIT_GROUPS, groupTable(groups, "outfits", "COutfits", COutfits::COUNT)},
            {CTables::SOUND_GROUPS, groupTable(groups, "sounds", "CSounds", CSounds::COUNT)},
            {CTables::GROUP_MASKS, masks}};
}

/// A table of 16-bit cells from lines of numbers.
Table tuningTable(const Entry& source, std::size_t rowCount, std::size_t columnCount) {
    Table table{std::vector(columnCount, 2), {}};
    for (const Entry& line : source.items()) {
        std::vector<int>& row = table.rows.emplace_back();
        for (const Entry& cell : line.items()) {
            if (cell.integer() != static_cast<std::int16_t>(cell.integer())) cell.refuse("does not fit 16 bits");
            row.push_back(cell.integer());
        }
        if (row.size() != columnCount) line.refuse("must have " + std::to_string(columnCount) + " numbers");
    }
    if (table.rows.size() != rowCount) source.refuse("must have " + std::to_string(rowCount) + " lines");
    return table;
}

Tables compileTuning(const Entry& tuning) {
    return {{CTables::AI_PROFILES, tuningTable(tuning["drivers"], 7, 4)},
            {CTables::CARS, tuningTable(tuning["cars"], 19, 15)},
            {CTables::SHOP_ITEMS, tuningTable(tuning["shop"], CItem::COUNT, 2)},
            {CTables::WEAPONS, tuningTable(tuning["weapons"], 5, 15)}};
}

Table trackTable(const std::filesystem::path& content) {
    Table table{std::vector(tracks::TrackRow().size(), 2), {}};
    for (const tracks::TrackRow& row : tracks::readTrackRows(content)) table.rows.emplace_back(row.begin(), row.end());
    return table;
}

Bytes cellsOf(const Table& table) {
    ByteWriter cells;
    for (std::size_t column = 0; column < table.widths.size(); ++column) {
        for (const std::vector<int>& row : table.rows) cells.number(row.at(column), table.widths[column]);
    }
    return cells.bytes;
}

}  // namespace

Files writeDatabase(const Tables& tables) {
    ByteWriter meta;
    ByteWriter framework;
    ByteWriter game;
    meta.number(0, 3).u8(FIRST_GAME_TABLE).u8(CTables::COUNT - FIRST_GAME_TABLE);
    framework.u32(0);
    game.u32(0);

    for (int id = 0; id < CTables::COUNT; ++id) {
        const Table table = tables.contains(id) ? tables.at(id) : Table();
        const Bytes cells = cellsOf(table);
        meta.u8(std::ssize(table.widths)).append(table.widths).u16(std::ssize(table.rows));
        (id < FIRST_GAME_TABLE ? framework : game).u16(std::ssize(cells)).append(cells);
    }
    meta.append(Bytes(CTables::COUNT));  // every table is small enough to stay resident: group 0

    return {{"dbmeta", meta.bytes}, {"db", framework.bytes}, {"dbgame", game.bytes}};
}

Files compileDatabase(const std::filesystem::path& content) {
    Tables tables = compileFlow(Entry::read(content / "flow.toml"));
    tables.merge(compileGroups(Entry::read(content / "groups.toml")));
    tables.merge(compileTuning(Entry::read(content / "tuning.toml")));
    tables[CTables::TRACKS] = trackTable(content);
    return writeDatabase(tables);
}

}  // namespace bundle
