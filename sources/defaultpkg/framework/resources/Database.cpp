#include "defaultpkg/framework/resources/Database.h"

#include <algorithm>

#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/framework/resources/Resources.h"

namespace defaultpkg {

std::vector<Database::Table> Database::_dbTables;

std::size_t Database::Table::byteCount() const {
    std::size_t rowBytes = 0;
    for (const int length : fieldLengths) rowBytes += std::max(length, 0);
    return rowBytes * rowCount;
}

void Database::_initializeDatabase() {
    constexpr int HEADER_SIZE = 3;

    const auto in = Resources::openResource(_DATABASE_METADATA_NAME);
    in->skipBytes(HEADER_SIZE);
    _dbTableCount = in->readUnsignedByte();
    _dbTableGameCount = in->readUnsignedByte();

    _dbTables.assign(_dbTableCount + _dbTableGameCount, {});
    for (Table& table : _dbTables) {
        table.fieldLengths.resize(in->readUnsignedByte());
        in->readFully(table.fieldLengths);
        table.rowCount = in->readUnsignedShort();
    }
    for (Table& table : _dbTables) table.resourceGroup = in->readUnsignedByte();
    if (in->hasFailed()) Resources::stopWithout(_DATABASE_METADATA_NAME);

    _loadDatabaseTables(FRAMEWORK_TABLES);
}

void Database::_loadDatabaseTables(int mask) {
    const bool ofFramework = mask == FRAMEWORK_TABLES;
    const char* const resource = ofFramework ? _DATABASE_RESOURCE_NAME : _DATABASE_GAME_RESOURCE_NAME;
    const int first = ofFramework ? 0 : _dbTableCount;
    const int count = ofFramework ? _dbTableCount : _dbTableGameCount;

    for (int block = 0; block < count; ++block) {
        Table& table = _dbTables[first + block];
        if (table.resourceGroup != 0 && !isGroupNeeded(table.resourceGroup, mask)) {
            table.cells.reset();
        } else if (!table.cells && !readTable(resource, block, table)) {
            // Without its tables a race would have neither tracks nor cars.
            Resources::stopWithout(resource);
        }
    }
}

bool Database::readTable(const char* resource, int block, Table& table) {
    constexpr int HEADER_SIZE = 4;

    const auto in = Resources::openResource(resource);
    in->skipBytes(HEADER_SIZE);
    for (int i = 0; i < block; ++i) in->skipBytes(in->readUnsignedShort());

    std::vector<char> cells(in->readUnsignedShort());
    in->readFully(cells);
    if (in->hasFailed()) return false;

    if (cells.size() < table.byteCount()) Resources::reportDamaged(resource, Resources::Fault::SENSELESS);
    table.cells = std::move(cells);
    return true;
}

int Database::readDatabase(int table, int row, int column) {
    if (row < 0 || row >= getRowCount(table)) return 0;
    const auto& [fieldLengths, rowCount, group, cells] = _dbTables[table];
    if (!cells || column < 0 || column >= std::ssize(fieldLengths)) return 0;

    const int width = fieldLengths[column];
    int offset = row * width;
    for (int i = 0; i < column; ++i) offset += rowCount * fieldLengths[i];
    if (width <= 0 || !com::halvora::memory::isRangeInside(offset, width, static_cast<int>(cells->size())))
        return 0;

    int value = (*cells)[offset];  // the first byte carries the sign
    for (int i = 1; i < width; ++i) value = value << 8 | ((*cells)[offset + i] & 0xFF);
    return value;
}

int Database::getRowCount(int table) {
    return table >= 0 && table < std::ssize(_dbTables) ? _dbTables[table].rowCount : 0;
}

void Database::stopOnSenselessCells(int table, const std::string& fault) {
    Resources::stopOnSenseless(table < _dbTableCount ? _DATABASE_RESOURCE_NAME : _DATABASE_GAME_RESOURCE_NAME,
                               fault);
}

bool Database::isGroupNeeded(int group, int mask) {
    return (readDatabase(CTables::GROUP_MASKS, group, 0) & mask) != 0;
}

void Database::releaseStatics() {
    _dbTables.clear();
    _dbTableCount = _dbTableGameCount = 0;
}

}  // namespace defaultpkg
