#include "qkads/QKads/Storage.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "com/halvora/platform/host/Host.h"

namespace qkads {

namespace host = com::halvora::platform::host;

namespace {

constexpr const char* STORE_FILE = "QKprops";
constexpr std::size_t MAX_LINE = 1024;

struct Entry {
    std::string key;
    std::string value;
};

std::mutex lock;
std::vector<Entry> entries;  ///< in the order of the file; of equal keys the first counts
bool dirty = false;

std::string_view trimmed(std::string_view line) {
    constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
    line = line.substr(0, line.find('\0'));
    line = line.substr(0, line.find_last_not_of(WHITE_SPACE) + 1);
    return line.substr(std::min(line.find_first_not_of(WHITE_SPACE), line.size()));
}

void loadCb(std::string_view key, std::string_view value) {
    Entry entry{std::string(key), std::string(value)};
    if (key.size() > MAX_STORE_TEXT || value.size() > MAX_STORE_TEXT) {
        host::log("Can not load property: too large [%s, %s]\n", entry.key.c_str(), entry.value.c_str());
        return;
    }
    entries.push_back(std::move(entry));
}

/// These two expect the lock to be held.
void put(std::string_view key, std::string_view value) {
    RIDA_REQUIRE(key.size() <= MAX_STORE_TEXT, "strlen(key) <= 32");
    RIDA_REQUIRE(value.size() <= MAX_STORE_TEXT, "strlen(value) <= 32");

    const auto entry = std::ranges::find(entries, key, &Entry::key);
    if (entry == entries.end()) {
        entries.push_back({std::string(key), std::string(value)});
        dirty = true;
    } else if (entry->value != value) {
        entry->value = value;
        dirty = true;
    }
}

/// False when the store had changes and could not be written.
bool save() {
    if (!std::exchange(dirty, false)) return true;

    std::string text;
    for (const Entry& entry : entries) text += entry.key + "=" + entry.value + "\n";
    if (host::files().replace(documentPath(STORE_FILE), text)) return true;
    host::log("Unable to write to QKprops");
    return false;
}

}  // namespace

std::string documentPath(std::string_view name) {
    return host::files().documentsFolder() + "/" + std::string(name);
}

bool QKparsePropFile(const std::string& name, const PropertyCallback& callback) {
    const auto bytes = host::Files::read(documentPath(name));
    if (!bytes) return false;

    for (std::string_view rest(bytes->data(), bytes->size()); !rest.empty();) {
        const std::string_view piece = rest.substr(0, std::min(rest.find('\n'), MAX_LINE - 1) + 1);
        rest.remove_prefix(piece.size());

        const std::string_view line = trimmed(piece);
        const std::size_t equals = line.find('=');
        callback(line.substr(0, equals), equals == std::string_view::npos ? "" : line.substr(equals + 1));
    }
    return true;
}

bool QKstorageInit() {
    const std::lock_guard guard(lock);
    entries.clear();
    dirty = false;

    const bool found = QKparsePropFile(STORE_FILE, loadCb);
    if (!found) host::log("QKprops not found\n");
    return found;
}

std::optional<std::string> QKstorageRead(std::string_view key) {
    const std::lock_guard guard(lock);
    const auto entry = std::ranges::find(entries, key, &Entry::key);
    if (entry == entries.end()) return std::nullopt;
    return entry->value;
}

void QKstorageWrite(std::string_view key, std::string_view value) {
    const std::lock_guard guard(lock);
    put(key, value);
}

void QKstorageFlush() {
    const std::lock_guard guard(lock);
    save();
}

bool QKstorageWriteNow(std::string_view key, std::string_view value) {
    // One hold of the lock: a `QKstorageInit` between the write and the flush would drop the value unseen.
    const std::lock_guard guard(lock);
    put(key, value);
    return save();
}

}  // namespace qkads
