// The three files in the Library folder: the current session, the stored ones, the date of the first report.
#include <algorithm>
#include <mutex>

#include "com/halvora/platform/host/Host.h"
#include "com/halvora/platform/runtime/TallyLib/TallyAPI.h"

namespace com::halvora::platform::runtime {
namespace {

/// Over the stored sessions and the initial timestamp. Never held during a request.
std::recursive_mutex archiveMutex;

/// FNV-1a, which unlike `std::hash` is the same in every build.
std::int32_t keyNumber(std::string_view key) {
    std::uint32_t hash = 2166136261U;
    for (const unsigned char byte : key) hash = (hash ^ byte) * 16777619U;
    return static_cast<std::int32_t>(hash);
}

TallySession unarchived(const Value& value) {
    return TallySession(Coder(value.as<Value::Map>()));
}

}  // namespace

std::string TallySession::archivePath(const char* name) {
    return host::files().libraryFolder() + "/" + name + std::to_string(keyNumber(gTallyApiKey)) + ".archive";
}

std::string TallySession::currentSessionFilePath() {
    return archivePath("tallyCurrent");
}

std::string TallySession::sessionsFilePath() {
    return archivePath("tallyStored");
}

Value TallySession::archived() const {
    Coder coder;
    encodeWithCoder(coder);
    return coder.fields();
}

void TallySession::saveToDisk() const {
    writeArchive(currentSessionFilePath(), archived());
}

std::optional<TallySession> TallySession::unfinishedSession() {
    std::optional<TallySession> session;
    TallyAPI::guarded([&] {
        const Value root = readArchive(currentSessionFilePath());
        if (root.is<Value::Map>()) session = unarchived(root);
    });
    return session;
}

std::vector<TallySession> TallySession::savedSessions() {
    const std::lock_guard lock(archiveMutex);
    std::vector<TallySession> sessions;
    TallyAPI::guarded([&] {
        const Value root = readArchive(sessionsFilePath());
        if (!root.is<Value::Array>()) return;
        for (const Value& entry : root.as<Value::Array>()) {
            TallyAPI::guarded([&] { sessions.push_back(unarchived(entry)); });
        }
    });
    return sessions;
}

bool TallySession::setSavedSessions(std::span<const TallySession> sessions) {
    Value::Array root;
    for (const TallySession& session : sessions) root.push_back(session.archived());

    const std::lock_guard lock(archiveMutex);
    return writeArchive(sessionsFilePath(), std::move(root));
}

bool TallySession::addToSavedSessions(const TallySession& session) {
    const std::lock_guard lock(archiveMutex);
    std::vector<TallySession> sessions = savedSessions();
    sessions.push_back(session);
    return setSavedSessions(sessions);
}

void TallySession::removeFromSavedSessions(std::span<const TallySession> reported) {
    const std::lock_guard lock(archiveMutex);
    const std::vector<TallySession> sessions = savedSessions();
    const auto firstUnreported =
        std::ranges::mismatch(sessions, reported, {}, &TallySession::archived, &TallySession::archived).in1;
    setSavedSessions({firstUnreported, sessions.end()});
}

Date TallySession::initialTimestamp() {
    const std::lock_guard lock(archiveMutex);
    const std::string path = archivePath("initialTimestamp");

    Value root;
    TallyAPI::guarded([&] { root = readArchive(path); });
    if (!root.is<Date>()) {
        root = Date::now();
        writeArchive(path, root);
    }
    return root.as<Date>();
}

}  // namespace com::halvora::platform::runtime
