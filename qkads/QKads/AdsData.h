// Which games an application advertises, and where their links and pictures are.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qkads {

class QKAdsData {
public:
    static constexpr int MAX_GAMES = 14;

    /// Room for the longest link and its terminator.
    static constexpr int URL_CAPACITY = 1025;

    using Slots = std::array<std::string, MAX_GAMES>;

    /// Reads the application's entry in the installed catalogue; without one there are no games.
    explicit QKAdsData(std::string appId);

    const std::string& myAppId() const { return _myAppId; }
    int gameCount() const { return static_cast<int>(_gameAppIds.size()); }
    const char* getGameAppId(int g) const;

    // Each of these fills `dst`, whose capacity is `*size`, and answers 1. When the text does not fit it
    // answers 0 and sets `*size` to the capacity needed; when there is no link, to 0.
    static int getAppUrl(const char* game, char* dst, int* size);
    static int getThumbFile(const char* game, char* dst, int* size);
    static int getBillboardFile(const char* game, char* dst, int* size);

    // These take the lines of the description files, and log those that are invalid.
    static void gameCb(Slots& slots, std::string_view key, std::string_view value);
    static void urlCb(std::string& url, std::string_view key, std::string_view value);

private:
    std::string _myAppId;
    std::vector<std::string> _gameAppIds;
};

void infoCb(std::string& version, std::string_view key, std::string_view value);

/// The number that the text's leading digits form: 0 without any, and -1 when it is too large.
int leadingNumber(std::string_view text);

}  // namespace qkads
