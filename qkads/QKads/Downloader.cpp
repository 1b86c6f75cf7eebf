#include "qkads/QKads/Downloader.h"

#include <atomic>
#include <charconv>
#include <fstream>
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

/// True when the whole of a successful answer arrived and was taken.
bool get(const std::string& url, const std::stop_token& stop,
         std::function<bool(std::span<const char>)> take) {
    const auto isSuccess = [](int status, const host::HttpHeaders&) {
        return status >= 200 && status <= 299;
    };
    return !host::performHttpRequest(
        {.url = url, .stop = stop, .onHead = isSuccess, .onData = std::move(take)});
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
    const bool complete = get(url, stop, [&](std::span<const char> data) {
        return answer.append(data.begin(), data.end()).size() < VERSION_BUFFER_SIZE;
    });
    return complete ? leadingNumber(answer) : -1;
}

void DownloadThread::fetchPackage(int version, const std::stop_token& stop) const {
    const std::string temporary = documentPath("QKads.tmp");
    std::ofstream file;

    const std::string url = _baseUrl + "/" + _appId + "/QKads-" + std::to_string(version) + ".upd";
    const bool complete = get(url, stop, [&](std::span<const char> data) {
        if (!file.is_open()) file.open(temporary, std::ios::binary);
        return !file.write(data.data(), std::ssize(data)).fail();
    });
    if (!file.is_open()) return;
    file.close();

    // Quirk: a broken download takes an older waiting package with it.
    const std::lock_guard guard(updateFileMutex());
    const std::string waiting = documentPath(UPDATE_FILE);
    host::Files::remove(waiting);
    if (!complete || !file || !host::files().rename(temporary, waiting)) host::Files::remove(temporary);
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

void QKstopDownloader() {
    pollThread = {};
}

}  // namespace qkads
