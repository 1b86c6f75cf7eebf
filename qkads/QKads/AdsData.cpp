#include "qkads/QKads/AdsData.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "com/halvora/platform/host/Log.h"
#include "qkads/QKads/Storage.h"

namespace qkads {

namespace host = com::halvora::platform::host;

namespace {

constexpr std::size_t MAX_IDENTIFIER = 100;
constexpr std::size_t MAX_VERSION = 10;

bool startsWithDigit(std::string_view text) {
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

/// An identifier names a folder of the catalogue, and nothing else.
bool isIdentifier(std::string_view text) {
    return text.size() <= MAX_IDENTIFIER && text.find('/') == std::string_view::npos && text != "." &&
           text != "..";
}

std::string fileOf(const std::string& identifier, const char* name) {
    return "QKads/" + identifier + "/" + name;
}

int copyOut(const std::string& text, char* dst, int* size) {
    if (!dst || static_cast<unsigned>(*size) <= text.size()) {
        *size = static_cast<int>(text.size()) + 1;
        return 0;
    }
    std::memcpy(dst, text.c_str(), text.size() + 1);
    return 1;
}

}  // namespace

bool Complaints::take(Kind kind) {
    return ++_counts[kind] <= LOGGED_OF_EACH_KIND;
}

void Complaints::logTheRest() const {
    constexpr std::array<const char*, KINDS> NAMES = {"key", "value", "url"};
    for (int kind = 0; kind < KINDS; ++kind) {
        if (const std::int64_t rest = _counts[kind] - LOGGED_OF_EACH_KIND; rest > 0)
            host::log("%s: skipped %lld more with an invalid %s\n", _file.c_str(),
                      static_cast<long long>(rest), NAMES[kind]);
    }
}

QKAdsData::QKAdsData(std::string appId) : _myAppId(std::move(appId)) {
    Slots slots;
    const std::string file = fileOf(_myAppId, "info.txt");
    Complaints complaints(file);
    QKparsePropFile(file, std::bind_front(gameCb, std::ref(slots), std::ref(complaints)));
    complaints.logTheRest();

    // Quirk: the list ends at the first gap.
    _gameAppIds.assign(slots.begin(), std::ranges::find(slots, ""));
}

const char* QKAdsData::getGameAppId(int g) const {
    RIDA_REQUIRE(g >= 0 && g < gameCount(), "g >= 0 && g < gameCount");
    return _gameAppIds[g].c_str();
}

int QKAdsData::getAppUrl(const char* game, char* dst, int* size) {
    std::string url;
    const std::string file = fileOf(game, "info.txt");
    Complaints complaints(file);
    QKparsePropFile(file, std::bind_front(urlCb, std::ref(url), std::ref(complaints)));
    complaints.logTheRest();
    if (!url.empty()) return copyOut(url, dst, size);

    *size = 0;
    return 0;
}

int QKAdsData::getThumbFile(const char* game, char* dst, int* size) {
    return copyOut(documentPath(fileOf(game, "thumbnail.png")), dst, size);
}

int QKAdsData::getBillboardFile(const char* game, char* dst, int* size) {
    return copyOut(documentPath(fileOf(game, "billboard.png")), dst, size);
}

void QKAdsData::gameCb(Slots& slots, Complaints& complaints, std::string_view key, std::string_view value) {
    constexpr std::string_view PREFIX = "game";
    if (!key.starts_with(PREFIX) || !startsWithDigit(key.substr(PREFIX.size()))) return;

    const int slot = leadingNumber(key.substr(PREFIX.size()));
    if (slot < 0 || slot >= MAX_GAMES) {
        if (complaints.take(Complaints::INVALID_KEY)) host::log("Invalid key %s\n", std::string(key).c_str());
    } else if (!isIdentifier(value)) {
        if (complaints.take(Complaints::INVALID_VALUE))
            host::log("Invalid value %s\n", std::string(value).c_str());
    } else {
        slots[slot] = value;
    }
}

void QKAdsData::urlCb(std::string& url, Complaints& complaints, std::string_view key,
                      std::string_view value) {
    if (key != "url") return;

    if (value.size() >= URL_CAPACITY) {
        if (complaints.take(Complaints::INVALID_URL))
            host::log("Invalid url %s\n", std::string(value).c_str());
    } else {
        url = value;
    }
}

void infoCb(std::string& version, std::string_view key, std::string_view value) {
    if (key == "version" && value.size() <= MAX_VERSION) version = value;
}

int leadingNumber(std::string_view text) {
    if (!startsWithDigit(text)) return 0;

    int number = -1;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace qkads
