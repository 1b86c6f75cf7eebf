// The real game on a bundle with one file removed, cut to half or garbled: the log names the file, and the
// game either goes on or stops with that message. It never hangs.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "defaultpkg/constants/CCarSettings.h"
#include "defaultpkg/constants/CTables.h"
#include "tests/support/TestHost.h"
#include "tools/drive/Autopilot.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Races.h"

namespace rida::testing {
namespace {

namespace fs = std::filesystem;
using drive::Driver;
using ::testing::Contains;
using ::testing::ContainsRegex;

enum class Damage { REMOVED, CUT };

/// Where the game reads the file, or uses what it read.
enum class Reach { MENU, RACE, DRIVING };

std::vector<char> readBundleFile(const std::string& name) {
    return *host::Files::read(fs::path(RIDA_BUNDLE_DIR) / name);
}

/// Links to the real bundle's files, but for one, which is left out, is a copy of its first half, or is
/// replaced.
class DamagedBundle {
public:
    DamagedBundle(const std::string& name, Damage damage) {
        std::optional<std::vector<char>> half;
        if (damage == Damage::CUT) {
            half = readBundleFile(name);
            half->resize(half->size() / 2);
        }
        linkAllBut(name, half);
    }

    DamagedBundle(const std::string& name, const std::vector<char>& contents) { linkAllBut(name, contents); }

    const std::string& path() const { return _folder.path(); }

private:
    void linkAllBut(const std::string& name, const std::optional<std::vector<char>>& contents) {
        for (const fs::directory_entry& entry : fs::directory_iterator(RIDA_BUNDLE_DIR)) {
            const fs::path copy = fs::path(_folder.path()) / entry.path().filename();
            if (entry.path().filename() != name) {
                fs::create_symlink(entry.path(), copy);
            } else if (contents) {
                std::ofstream(copy, std::ios::binary).write(contents->data(), std::ssize(*contents));
            }
        }
    }

    host::TemporaryFolder _folder;
};

/// The game's tables with one cell of a game table set to a value, in the layout that "dbmeta" describes.
std::vector<char> withCell(int table, int row, int column, int value) {
    constexpr std::size_t META_HEADER = 3;
    constexpr std::size_t GAME_HEADER = 4;

    const std::vector<char> meta = readBundleFile("dbmeta");
    std::vector<char> game = readBundleFile("dbgame");
    const auto u8 = [](const std::vector<char>& bytes, std::size_t at) { return bytes.at(at) & 0xFF; };
    const auto u16 = [&u8](const std::vector<char>& bytes, std::size_t at) {
        return u8(bytes, at) << 8 | u8(bytes, at + 1);
    };

    // Each table's description: its count of columns, their widths, its count of rows.
    std::vector<std::size_t> widths;
    std::size_t rowCount = 0;
    for (std::size_t at = META_HEADER + 2, index = 0; index <= static_cast<std::size_t>(table); ++index) {
        widths.assign(meta.begin() + at + 1, meta.begin() + at + 1 + u8(meta, at));
        rowCount = u16(meta, at + 1 + widths.size());
        at += 1 + widths.size() + 2;
    }

    // The game's tables follow one another, each after its length; a table's cells go column by column.
    std::size_t cell = GAME_HEADER;
    for (int index = u8(meta, META_HEADER); index < table; ++index) cell += 2 + u16(game, cell);
    cell += 2 + row * widths.at(column);
    for (int before = 0; before < column; ++before) cell += rowCount * widths[before];
    for (std::size_t byte = widths[column]; byte-- > 0; value >>= 8)
        game.at(cell + byte) = static_cast<char>(value);
    return game;
}

/// False when the game did not get there in its time.
bool play(const std::string& bundle, Reach reach) {
    constexpr int TRACK = 5;
    Driver driver({.bundleFolder = bundle, .saveFolder = {}, .renderer = host::Renderer::Software});
    if (!driver.bootToMainMenu()) return false;
    if (reach == Reach::MENU) return true;

    if (!drive::loadRace(driver, TRACK, 0)) return false;
    if (reach == Reach::DRIVING) drive::Autopilot::engage(driver, true);
    driver.tick(reach == Reach::DRIVING ? 150 : 20);
    return true;
}

/// How the log says what is wrong; sounds are named by the runtime, which knows no bundle.
std::string faultPattern(const std::string& name, Damage damage) {
    return name + ".*" + (damage == Damage::REMOVED ? "missing" : "cut short");
}

struct Case {
    const char* name;
    Reach reach;
    bool stops;  ///< the game cannot go on without it
};

// A file of each kind.
constexpr Case CASES[] = {
    {"rida.cfg", Reach::MENU, false},        // settings
    {"ridaen", Reach::MENU, true},           // strings
    {"fnt", Reach::MENU, false},             // fonts
    {"outfits", Reach::MENU, false},         // sprites, and their pixels in "images"
    {"splash-zvr.png", Reach::MENU, false},  // a picture
    {"au0.wav", Reach::MENU, false},         // an effect
    {"au29.ogg", Reach::MENU, false},        // music
    {"db", Reach::MENU, true},               // the framework's tables
    {"heightmap-05", Reach::RACE, true},     // a track's ground
    {"vehicle-01.m3g", Reach::RACE, true},   // a model
};

TEST(DamagedBundleTest, TheLogNamesAnOptionalFileThatIsRemovedOrCutAndTheGameGoesOn) {
    for (const Case& file : CASES) {
        for (const Damage damage : {Damage::REMOVED, Damage::CUT}) {
            if (file.stops) continue;
            const DamagedBundle bundle(file.name, damage);
            const std::string fault = faultPattern(file.name, damage);
            const CapturedLog log;
            EXPECT_TRUE(play(bundle.path(), file.reach)) << fault;
            EXPECT_THAT(log.lines(), Contains(ContainsRegex(fault)));
        }
    }
}

TEST(DamagedBundleDeathTest, WithoutAFileThatItNeedsTheGameStopsAndNamesIt) {
    for (const Case& file : CASES) {
        for (const Damage damage : {Damage::REMOVED, Damage::CUT}) {
            if (!file.stops) continue;
            const DamagedBundle bundle(file.name, damage);
            EXPECT_EXIT(play(bundle.path(), file.reach), ::testing::ExitedWithCode(EXIT_FAILURE),
                        faultPattern(file.name, damage));
        }
    }
}

struct GarbledCar {
    int row;
    int column;
    int value;
    const char* fault;
};

// Values that a race divides by: the first column is the player's vehicle, the last the ordinary opponents'.
constexpr GarbledCar GARBLED_CARS[] = {
    {defaultpkg::CCarSettings::MAX_SPEED, 0, 0, "a top speed"},
    {defaultpkg::CCarSettings::MAX_SPEED, 5, -6000, "a top speed"},
    {defaultpkg::CCarSettings::MASS, 0, 0, "a mass"},
    {defaultpkg::CCarSettings::MASS, 5, -1000, "a mass"},
    {defaultpkg::CCarSettings::REGEN_TIME, 0, 0, "a healing time"},
    {defaultpkg::CCarSettings::REGEN_TIME, 5, 200, "a healing time"},
};

TEST(DamagedBundleDeathTest, ACarTableThatARaceWouldDivideByZeroWithStopsTheGameAndNamesTheFault) {
    for (const GarbledCar& car : GARBLED_CARS) {
        const DamagedBundle bundle("dbgame",
                                   withCell(defaultpkg::CTables::CARS, car.row, car.column, car.value));
        EXPECT_EXIT(
            play(bundle.path(), Reach::DRIVING), ::testing::ExitedWithCode(EXIT_FAILURE),
            "/dbgame: damaged; the car of column " + std::to_string(car.column) + " has " + car.fault);
    }
}

}  // namespace
}  // namespace rida::testing
