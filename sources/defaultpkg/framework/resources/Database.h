// The numbered tables that hold the screen flow and every tuning value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

/// Tables lie in two files, the framework's and the game's, and come and go with their resource groups.
class Database {
public:
    /// Reads the description of all tables, and the framework's own. Without them the program ends.
    static void _initializeDatabase();

    /// The mask that reads the framework's tables, those of group 0, in place of the game's.
    static constexpr int FRAMEWORK_TABLES = 0;

    /// Brings the game's tables in line with a load mask, or reads the framework's.
    static void _loadDatabaseTables(int mask);

    /// The signed value of a cell; 0 outside the tables that are loaded.
    static int readDatabase(int table, int row, int column);

    static int getRowCount(int table);

    /// For cells that the game cannot work with: names the table's file and the fault, and ends the program.
    [[noreturn]] static void stopOnSenselessCells(int table, const std::string& fault);

    /// Whether a load with this mask needs the resource group.
    static bool isGroupNeeded(int group, int mask);

protected:
    static void initStatics() { releaseStatics(); }
    static void releaseStatics();

private:
    struct Table {
        std::vector<char> fieldLengths;  ///< bytes in a cell of each column
        int rowCount = 0;
        int resourceGroup = 0;
        std::optional<std::vector<char>> cells;  ///< column after column, big-endian; nothing unless resident

        std::size_t byteCount() const;
    };

    static bool readTable(const char* resource, int block, Table& table);

    static constexpr const char* _DATABASE_METADATA_NAME = "/dbmeta";
    static constexpr const char* _DATABASE_RESOURCE_NAME = "/db";
    static constexpr const char* _DATABASE_GAME_RESOURCE_NAME = "/dbgame";

    static std::vector<Table> _dbTables;
    static inline int _dbTableCount = 0;      ///< in the framework's file
    static inline int _dbTableGameCount = 0;  ///< in the game's
};

}  // namespace defaultpkg
