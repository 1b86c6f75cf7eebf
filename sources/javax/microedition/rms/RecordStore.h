// Numbered records that outlast the run, one file to a store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "java/lang/String.h"

namespace javax::microedition::rms {

using java::lang::ArrayReference;
using java::lang::Reference;

/// The file holds a count, each record's length and bytes, and a CRC-32 of it all; numbers are 32-bit
/// big-endian. Records are numbered from 1. A change that cannot be written changes nothing, here or in the
/// file.
class RecordStore final : public java::lang::Object {
public:
    using Records = std::vector<std::vector<char>>;

    /// Null when the store is missing or unreadable. With `createIfNecessary` an unreadable file is moved
    /// aside and an empty store is started, given free space; null then means that nothing can be written.
    static Reference<RecordStore> openRecordStore(const Reference<java::lang::String>& name,
                                                  bool createIfNecessary);

    RecordStore(std::string path, Records records) : _path(std::move(path)), _records(std::move(records)) {}

    int getNumRecords() const { return static_cast<int>(_records.size()); }

    /// The free space for stores, in bytes.
    static std::int64_t getSizeAvailable();

    /// Copies as much of the record as fits and answers its whole length; -1 when there is no such record.
    int getRecord(int id, const ArrayReference<char>& buffer, int offset) const;

    /// The record's length, or -1 when there is no such record.
    int getRecordSize(int id) const;

    /// The new record's id, or -1 on failure.
    [[nodiscard]] int addRecord(const ArrayReference<char>& buffer, int offset, int length);
    [[nodiscard]] bool setRecord(int id, const ArrayReference<char>& buffer, int offset, int length);

    /// Every change has been written by the time it returns, so there is nothing left to do.
    void closeRecordStore() {}

    /// For a store whose records make no sense to its reader: its file is kept aside as an unreadable one is,
    /// and the log says why, so that the next save starts a new store rather than overwriting it. False when
    /// the file could not be moved.
    bool setAside(const std::string& fault);

    /// The name that the store's file at `path` would be kept aside under now: PATH.damaged, or the first of
    /// PATH.damaged2, PATH.damaged3 ... that is free, so that no file kept aside is ever written over.
    static std::string asideName(const std::string& path);

private:
    std::string _path;
    Records _records;
};

}  // namespace javax::microedition::rms
