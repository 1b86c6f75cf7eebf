#include "javax/microedition/rms/RecordStore.h"

#include <zlib.h>

#include <algorithm>

#include "com/halvora/platform/host/Host.h"
#include "com/halvora/platform/io/FileOutputStream.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/io/DataInputStream.h"
#include "java/io/DataOutputStream.h"

namespace javax::microedition::rms {
namespace {

namespace host = com::halvora::platform::host;
namespace memory = com::halvora::memory;
using memory::makeReference;
using Records = RecordStore::Records;

constexpr int CHECKSUM_SIZE = 4;

int checksum(std::span<const char> bytes) {
    return static_cast<int>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::optional<Records> readRecords(const std::string& path) {
    const auto bytes = host::Files::read(path);
    if (!bytes) return std::nullopt;

    java::io::DataInputStream in(
        makeReference<java::io::ByteArrayInputStream>(memory::arrayFrom<char>(*bytes)));
    const int count = in.readInt();
    Records records;
    while (std::ssize(records) < count) {
        const int length = in.readInt();
        if (in.hasFailed() || length < 0 || length > in.available()) return std::nullopt;
        in.readFully(records.emplace_back(length));
    }

    const bool sound = count >= 0 && in.available() == CHECKSUM_SIZE &&
                       in.readInt() == checksum(std::span(*bytes).first(bytes->size() - CHECKSUM_SIZE));
    if (!sound) return std::nullopt;
    return records;
}

bool writeRecords(const std::string& path, const Records& records) {
    const auto file = makeReference<com::halvora::platform::io::FileOutputStream>(path);
    java::io::DataOutputStream out(file);

    out.writeInt(static_cast<int>(records.size()));
    for (const std::vector<char>& record : records) {
        out.writeInt(static_cast<int>(record.size()));
        out.write(record);
    }
    out.writeInt(checksum(file->bytes()));
    return out.close();
}

/// Keeps an unreadable store under a name of its own, in case somebody can still rescue it.
bool moveAside(const std::string& path, const std::string& fault = "unreadable") {
    const std::string newPath = RecordStore::asideName(path);
    if (!host::files().rename(path, newPath)) return false;
    host::log("%s: %s; kept as %s", path.c_str(), fault.c_str(), newPath.c_str());
    return true;
}

}  // namespace

Reference<RecordStore> RecordStore::openRecordStore(const Reference<java::lang::String>& name,
                                                    bool createIfNecessary) {
    const std::string fileName = name ? name->toUtf8() : "";
    if (!host::Files::staysInside(fileName)) return nullptr;
    const std::string path = host::files().documentsFolder() + "/" + fileName + ".rs";
    host::Files::removeLeftovers(path);

    if (std::optional<Records> records = readRecords(path))
        return makeReference<RecordStore>(path, std::move(*records));

    const bool damaged = host::Files::exists(path);
    if (damaged && !createIfNecessary) host::logOnce("%s: unreadable", path.c_str());
    if (!createIfNecessary || getSizeAvailable() <= 0) return nullptr;
    if ((damaged && !moveAside(path)) || !writeRecords(path, {})) return nullptr;
    return makeReference<RecordStore>(path, Records());
}

std::string RecordStore::asideName(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int number = 2; host::Files::exists(aside); ++number)
        aside = path + ".damaged" + std::to_string(number);
    return aside;
}

std::int64_t RecordStore::getSizeAvailable() {
    return host::files().freeSpace();
}

int RecordStore::getRecord(int id, const ArrayReference<char>& buffer, int offset) const {
    if (id < 1 || id > getNumRecords() || offset < 0 || offset > buffer.length()) return -1;

    const std::vector<char>& record = _records[id - 1];
    const int length = static_cast<int>(record.size());
    std::copy_n(record.begin(), std::min(length, buffer.length() - offset), buffer.begin() + offset);
    return length;
}

int RecordStore::getRecordSize(int id) const {
    return id < 1 || id > getNumRecords() ? -1 : static_cast<int>(_records[id - 1].size());
}

int RecordStore::addRecord(const ArrayReference<char>& buffer, int offset, int length) {
    const int id = getNumRecords() + 1;
    return setRecord(id, buffer, offset, length) ? id : -1;
}

bool RecordStore::setRecord(int id, const ArrayReference<char>& buffer, int offset, int length) {
    if (id < 1 || id > getNumRecords() + 1 || !memory::isRangeInside(offset, length, buffer.length()))
        return false;

    Records changed = _records;
    changed.resize(std::max(id, getNumRecords()));
    changed[id - 1].assign(buffer.begin() + offset, buffer.begin() + offset + length);
    if (!writeRecords(_path, changed)) return false;

    _records = std::move(changed);
    return true;
}

bool RecordStore::setAside(const std::string& fault) {
    if (!moveAside(_path, fault)) {
        // Once is enough: the store is met again at every start and every save until the file can move.
        host::logOnce("%s: %s; could not be kept aside", _path.c_str(), fault.c_str());
        return false;
    }
    _records.clear();
    return true;
}

}  // namespace javax::microedition::rms
