#include "qkads/QKads/Downloader.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "com/halvora/platform/host/Host.h"
#include "com/halvora/platform/host/Http.h"
#include "qkads/QKads/AdsData.h"
#include "qkads/QKads/AdsFile.h"
#include "qkads/QKads/Storage.h"

namespace qkads {

namespace host = com::halvora::platform::host;

namespace {

constexpr std::size_t VERSION_BUFFER_SIZE = 1023;

std::string catalogueServer;
std::atomic<bool> polling = false;
std::jthread pollThread;

/// Nothing when the whole of a successful answer, of at most `bound` bytes, arrived and was taken; otherwise
/// what went wrong. `accept` sees the announced length, if any, before the body.
std::optional<std::string> get(const std::string& url, const std::stop_token& stop, int slowSeconds,
                               std::int64_t bound, std::function<bool(std::optional<std::int64_t>)> accept,
                               std::function<bool(std::span<const char>)> take) {
    // The transport logs every failure of its own; the ones that it is told of, it leaves to us.
    const auto isWanted = [&](int status, const host::HttpHeaders& /*headers*/,
                              std::optional<std::int64_t> length) {
        if (status >= 200 && status <= 299) return accept(length);
        host::log("%s: the server answered with status %d\n", url.c_str(), status);
        return false;
    };
    return host::performHttpRequest({.url = url,
                                     .lowSpeedBytesPerSecond = SLOW_TRANSFER_BYTES_PER_SECOND,
                                     .lowSpeedSeconds = slowSeconds,
                                     .stop = stop,
                                     .maxBodyBytes = bound,
                                     .onHead = isWanted,
                                     .onData = std::move(take)});
}

/// Whether the package, `coming` bytes after the `written` ones, leaves room for the saves beside the tree
/// that it is unpacked to; logs it when it does not. That tree is not known yet: it is counted as the most
/// that a package of this size can make within the bounds.
bool leavesRoom(const std::string& name, std::int64_t written, std::int64_t coming) {
    const host::DiskSpace free = host::files().diskSpace();
    const std::int64_t package = written + coming;
    DiskUse needed = mostTreeUse(package, free.blockSize);
    needed.bytes += roundedToBlocks(package, free.blockSize) - written;
    needed.inodes += 1;  // the package's own file
    const std::optional<std::string> lack = lackOfRoom(needed, free);
    if (!lack) return true;
    host::log("%s: %lld bytes would leave %s; not downloaded\n", name.c_str(),
              static_cast<long long>(package), lack->c_str());
    return false;
}

/// The numbers whose download failed in this run. A package that is cut short, or that the disk has no room
/// for, would otherwise be fetched again at every start, megabytes each time.
std::mutex failedMutex;
std::set<int> failedDownloads;
std::atomic<bool> installFailed = false;

bool hasFailed(int version) {
    const std::lock_guard guard(failedMutex);
    return failedDownloads.contains(version);
}

void markFailed(int version) {
    const std::lock_guard guard(failedMutex);
    failedDownloads.insert(version);
}

/// What the C library's last failure on this thread was, in words.
std::string lastError() {
    return std::error_code(errno, std::generic_category()).message();
}

/// Makes the downloaded file the waiting package when it is whole, and removes it when it is not. Answers
/// whether a package is waiting.
bool keepAsWaiting(int file, bool complete, int version) {
    if (file < 0) return false;
    const bool closed = host::files().closeFile(file);
    const std::string closeError = closed ? "" : lastError();  // before the calls below change it

    // Quirk: a broken download takes an older waiting package with it.
    const std::lock_guard guard(updateFileMutex());
    const std::string temporary = documentPath(TEMPORARY_FILE);
    const std::string waiting = documentPath(UPDATE_FILE);
    host::Files::remove(waiting);
    if (complete && !closed)
        host::log("%s: cannot be closed (%s); not downloaded\n", temporary.c_str(), closeError.c_str());
    if (!complete || !closed) {
        host::Files::remove(temporary);
        return false;
    }
    // Kept before the package appears, so that the install knows which number to refuse should it fail.
    QKstorageWriteNow(UPDATE_VERSION, std::to_string(version));
    if (host::files().rename(temporary, waiting)) return true;
    host::log("%s: cannot be renamed to %s (%s); not downloaded\n", temporary.c_str(), UPDATE_FILE,
              lastError().c_str());
    host::Files::remove(temporary);
    return false;
}

/// With six decimals and a point, whatever the locale.
std::string formatSeconds(double seconds) {
    char text[32] = {};
    return {text, std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 6).ptr};
}

}  // namespace

void DownloadThread::threadMain(const std::stop_token& stop) const {
    const int offered = fetchVersion(stop);
    const std::optional<std::string> installed = QKstorageRead("adsVersion");

    if (offered < 1) {
        host::log("no avail\n");
    } else if (installed && leadingNumber(*installed) >= offered) {
        host::log("%s >= %d\n", installed->c_str(), offered);
    } else if (isRefused(offered)) {
        // A package that fails to install would otherwise be fetched again at every start.
        host::log("%d was refused before\n", offered);
    } else if (hasFailed(offered)) {
        host::log("%d failed to download in this run\n", offered);
    } else if (installFailed) {
        host::log("%d is not fetched: a package failed to install in this run\n", offered);
    } else {
        host::log("at %s, updating to %d\n", installed.value_or("(null)").c_str(), offered);
        fetchPackage(offered, stop);
    }
    QKstorageWrite("lastAdPoll", formatSeconds(host::clock().seconds()));
}

int DownloadThread::fetchVersion(const std::stop_token& stop) const {
    const std::string url = _baseUrl + "/" + _appId + "/QKads-upd.ver";
    host::log("Looking...: %s", url.c_str());

    std::string answer;
    const auto anyLength = [](std::optional<std::int64_t>) { return true; };
    const bool complete =
        !get(url, stop, _slowSeconds, host::SMALL_ANSWER_BYTES, anyLength, [&](std::span<const char> data) {
            if (answer.append(data.begin(), data.end()).size() < VERSION_BUFFER_SIZE) return true;
            host::log("%s: the answer is longer than %zu bytes\n", url.c_str(), VERSION_BUFFER_SIZE - 1);
            return false;
        });
    return complete ? leadingNumber(answer) : -1;
}

void DownloadThread::fetchPackage(int version, const std::stop_token& stop) const {
    const std::string name = "QKads-" + std::to_string(version) + ".upd";
    const std::string temporary = documentPath(TEMPORARY_FILE);
    int file = -1;
    std::int64_t written = 0;

    // A full disk would fail the next save, and the package is unpacked beside itself. So the room is asked
    // for the package and its tree when the head gives its length, and as each piece comes for that piece and
    // the tree of all that came, which holds the margin when the head does not. Each piece goes to the file
    // at once, so that the free space counts it when the next one asks; it is not synced, which would be a
    // wait for the disk at every one of a package's thousands of pieces.
    const auto fits = [&](std::optional<std::int64_t> length) {
        if (!length) return true;
        // The transport refuses such a length before it asks; the room's sums must not overflow all the same.
        if (*length > MAX_PACKAGE_BYTES) {
            host::log("%s: %lld bytes are more than a package may have\n", name.c_str(),
                      static_cast<long long>(*length));
            return false;
        }
        return leavesRoom(name, 0, *length);
    };
    const auto writePiece = [&](std::span<const char> data) {
        const std::int64_t piece = std::ssize(data);
        if (!leavesRoom(name, written, piece)) return false;
        if (file < 0) {
            file = host::files().createFile(temporary);
            if (file < 0) {
                host::log("%s: cannot be opened for writing (%s); not downloaded\n", temporary.c_str(),
                          lastError().c_str());
                return false;
            }
        }
        written += piece;
        if (host::files().writeFile(file, data)) return true;
        host::log("%s: cannot be written (%s); not downloaded\n", temporary.c_str(), lastError().c_str());
        return false;
    };
    const std::optional<std::string> error =
        get(_baseUrl + "/" + _appId + "/" + name, stop, _slowSeconds, MAX_PACKAGE_BYTES, fits, writePiece);
    if (error == host::ANSWER_TOO_LARGE) refuse(version);
    if (!keepAsWaiting(file, !error, version)) markFailed(version);
}

void QKsetCatalogueServer(std::string server) {
    catalogueServer = std::move(server);
}

void QKinitDownloader(const std::string& appId) {
    if (catalogueServer.empty() || polling.exchange(true)) return;

    host::initializeHttp();
    pollThread = std::jthread([poll = DownloadThread(catalogueServer, appId)](const std::stop_token& stop) {
        poll.threadMain(stop);
        polling = false;
    });
}

bool QKisDownloading() {
    return polling;
}

void QKnoteFailedInstall() {
    installFailed = true;
}

void QKstopDownloader() {
    pollThread = {};
    const std::lock_guard guard(failedMutex);
    failedDownloads.clear();
    installFailed = false;
}

}  // namespace qkads
