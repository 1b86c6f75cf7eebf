// Asks the catalogue server for a newer package, on a thread of its own.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>

namespace qkads {

/// A package may be this long, ample for any catalogue; a longer one is stopped and thrown away.
constexpr std::int64_t MAX_PACKAGE_BYTES = 16 << 20;

/// The room that a package leaves free for the saves, beyond itself and its unpacked tree.
constexpr std::int64_t SAVE_MARGIN_BYTES = 1 << 20;
constexpr std::int64_t SAVE_MARGIN_INODES = 64;

/// A transfer that moves fewer bytes a second than these, over this long, is given up: a server that dribbles
/// would otherwise hold the poll's thread for the whole run.
constexpr std::int64_t SLOW_TRANSFER_BYTES_PER_SECOND = 1024;
constexpr int SLOW_TRANSFER_SECONDS = 60;

/// One poll. It meets the rest of the catalogue only in the store and in the waiting package.
class DownloadThread {
public:
    DownloadThread(const std::string& server, std::string appId, int slowSeconds = SLOW_TRANSFER_SECONDS)
        : _baseUrl(server + "/mobilecatalog"), _appId(std::move(appId)), _slowSeconds(slowSeconds) {}

    void threadMain(const std::stop_token& stop) const;

private:
    /// Below 1 when there is none.
    int fetchVersion(const std::stop_token& stop) const;
    void fetchPackage(int version, const std::stop_token& stop) const;

    std::string _baseUrl;
    std::string _appId;
    int _slowSeconds;
};

/// Without a server, which is how it starts, nothing is ever asked for.
void QKsetCatalogueServer(std::string server);

/// Starts a poll, unless one is still running.
void QKinitDownloader(const std::string& appId);
bool QKisDownloading();

/// From now on no package is fetched in this run: a server that offers broken packages in turn would
/// otherwise have each of them fetched, one at every start.
void QKnoteFailedInstall();

/// Aborts the poll, waits for its thread, and forgets which downloads and installs failed in this run.
void QKstopDownloader();

}  // namespace qkads
