// Which games an application advertises, and where their links and pictures are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qkads {

/// The complaints about the lines of one file. The first few of each kind are logged one by one and the rest
/// only counted, so that a file of a million bad lines cannot flood the log.
class Complaints {
public:
    enum Kind { INVALID_KEY, INVALID_VALUE, INVALID_URL, KINDS };

    /// Lines of each kind that are logged one by one.
    static constexpr int LOGGED_OF_EACH_KIND = 5;

    /// `file` names the file in the lines about the rest.
    explicit Complaints(std::string file) : _file(std::move(file)) {}

    /// Counts one; answers whether it is still to be logged.
    bool take(Kind kind);

    /// Logs, for each kind that had more, how many more there were. Once, when the file has been read.
    void logTheRest() const;

private:
    std::string _file;
    std::array<std::int64_t, KINDS> _counts{};
};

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

    // These take the lines of the description files, and complain of those that are invalid.
    static void gameCb(Slots& slots, Complaints& complaints, std::string_view key, std::string_view value);
    static void urlCb(std::string& url, Complaints& complaints, std::string_view key, std::string_view value);

private:
    std::string _myAppId;
    std::vector<std::string> _gameAppIds;
};

void infoCb(std::string& version, std::string_view key, std::string_view value);

/// The number that the text's leading digits form: 0 without any, and -1 when it is too large.
int leadingNumber(std::string_view text);

}  // namespace qkads
