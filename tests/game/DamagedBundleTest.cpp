// The real game on a bundle with one file removed or cut to half: the log names the file, and the game
// either goes on or stops with that message. It never hangs.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TestHost.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Races.h"

namespace rida::testing {
namespace {

namespace fs = std::filesystem;
using drive::Driver;
using ::testing::Contains;
using ::testing::ContainsRegex;

enum class Damage { REMOVED, CUT };

/// Where the game reads the file.
enum class Reach { MENU, RACE };

/// Links to the real bundle's files, but for one, which is left out or is a copy of its first half.
class DamagedBundle {
public:
    DamagedBundle(const std::string& name, Damage damage) {
        for (const fs::directory_entry& entry : fs::directory_iterator(RIDA_BUNDLE_DIR)) {
            const fs::path copy = fs::path(_folder.path()) / entry.path().filename();
            if (entry.path().filename() != name) {
                fs::create_symlink(entry.path(), copy);
            } else if (damage == Damage::CUT) {
                const std::vector<char> bytes = *host::Files::read(entry.path());
                std::ofstream(copy, std::ios::binary).write(bytes.data(), std::ssize(bytes) / 2);
            }
        }
    }

    const std::string& path() const { return _folder.path(); }

private:
    host::TemporaryFolder _folder;
};

/// False when the game did not get there in its time.
bool play(const std::string& bundle, Reach reach) {
    constexpr int TRACK = 5;
    Driver driver({.bundleFolder = bundle, .saveFolder = {}, .renderer = host::Renderer::Software});
    if (!driver.bootToMainMenu()) return false;
    if (reach == Reach::MENU) return true;

    if (!drive::loadRace(driver, TRACK, 0)) return false;
    driver.tick(20);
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

}  // namespace
}  // namespace rida::testing
