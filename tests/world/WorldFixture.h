// A small hand-made level, and a copy of the bundle in which one track uses it.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "defaultpkg/framework/resources/LoadingViews.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/world/Level.h"
#include "tools/drive/Driver.h"

namespace rida::testing {

constexpr int cell(int column, int row) {
    return column << 8 | row;
}

struct LevelRecord {
    enum Type { CRATE = 1, BARREL = 2, DECORATION = 3 };
    struct Thing {
        int type;
        int cell;
    };

    int columns = 16;
    int rows = 10;
    std::map<int, int> tiles;               ///< by cell; all others are 0
    std::map<int, int> heights;             ///< likewise
    std::map<int, std::vector<int>> walls;  ///< by block of the grid
    std::vector<int> checkpoints{cell(9, 1), cell(9, 4), cell(2, 2), cell(5, 5)};
    std::vector<Thing> things;

    int bytesCut = 0;
    int heightsCut = 0;

    std::string entry() const {
        std::string record{static_cast<char>(columns), static_cast<char>(rows)};
        const auto addList = [&](const std::vector<int>& cells) {
            record += static_cast<char>(cells.size());
            for (const int value : cells) record += bigEndian(value);
        };

        record += byCell(tiles);
        for (int block = 0; block < columns / 8 * (rows / 5); ++block)
            addList(walls.contains(block) ? walls.at(block) : std::vector<int>{});
        for (int route = 0; route < 8; ++route) addList({cell(1, 1), cell(route, 2)});
        addList(checkpoints);
        addList({0xFFFF, 0xFFFF, 0xFFFF});
        for (int car = 0; car < 4; ++car) record += bigEndian(cell(3, car));
        record += bigEndian(static_cast<int>(things.size()));
        for (const Thing& thing : things) record += bigEndian(thing.type) + bigEndian(thing.cell);

        record.resize(record.size() - bytesCut);
        return bigEndian(static_cast<int>(record.size())) + record;
    }

    std::string heightsFile() const { return byCell(heights).substr(heightsCut); }

private:
    static std::string bigEndian(int value) {
        return {static_cast<char>(value >> 8), static_cast<char>(value)};
    }

    std::string byCell(const std::map<int, int>& values) const {
        std::string bytes(columns * rows, 0);
        for (const auto& [place, value] : values)
            bytes[(place >> 8) + (place & 0xFF) * columns] = static_cast<char>(value);
        return bytes;
    }
};

class LevelBundle {
public:
    static constexpr int TRACK = 10;

    explicit LevelBundle(const LevelRecord& level) {
        namespace fs = std::filesystem;
        fs::copy(RIDA_BUNDLE_DIR, _bundle.path(), fs::copy_options::recursive);

        // The entries before the level's own stay, and those after it go.
        std::ifstream levels(pathOf("levels"), std::ios::binary);
        for (int entry = 0; entry < TRACK; ++entry) {
            const int high = levels.get();
            levels.ignore(high << 8 | levels.get());
        }
        fs::resize_file(pathOf("levels"), levels.tellg());
        std::ofstream(pathOf("levels"), std::ios::binary | std::ios::app) << level.entry();
        std::ofstream(pathOf("heightmap-10"), std::ios::binary) << level.heightsFile();
    }

    std::string pathOf(const std::string& resource) const { return _bundle.path() + "/" + resource; }

    /// Starts the game and runs every stage of the level's load; answers how many calls that took.
    int load() {
        _driver.emplace(drive::Driver::Options{.bundleFolder = _bundle.path(),
                                               .saveFolder = _saves.path(),
                                               .renderer = drive::host::Renderer::Software});
        _driver->bootToMainMenu();
        defaultpkg::Career::track = TRACK;
        defaultpkg::LoadingViews::levelLoadingState = 0;

        int calls = 1;
        while (!defaultpkg::Level::loadLevel()) ++calls;
        return calls;
    }

private:
    drive::host::TemporaryFolder _bundle;
    drive::host::TemporaryFolder _saves;
    std::optional<drive::Driver> _driver;
};

}  // namespace rida::testing
