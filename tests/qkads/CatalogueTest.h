// The fixture of the catalogue's tests: a small catalogue in plain colours, and short ways to its files.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "tests/support/TestHost.h"

namespace qkads::test {

namespace host = com::halvora::platform::host;

/// Contents by path.
using Tree = std::map<std::string, std::string>;

constexpr const char* APP = "TOVA_ZVR_RIDA";
constexpr std::uint32_t ARTWORK = 0xFF808080;

constexpr std::uint32_t tileColour(int game) {
    return 0xFF0000F0 | (game * 16) << 16;
}

constexpr std::uint32_t billboardColour(int game) {
    return 0xFF00F000 | (game * 16) << 16;
}

std::string plainPicture(int width, int height, std::uint32_t colour);

/// Its games are named after the version and their place, "v1g0" and so on, and link to their names.
Tree catalogue(int version, int games);
std::string pack(const Tree& tree);

/// These name files from the documents folder.
void writeDocument(const std::string& name, std::string_view bytes);
std::optional<std::string> readDocument(const std::string& name);
Tree readTree(const std::string& folder);

/// The bundle's catalogue is version 1, with eight games.
class CatalogueTest : public ::testing::Test {
protected:
    explicit CatalogueTest(host::Renderer renderer = host::Renderer::Software);
    ~CatalogueTest() override;

    int logged(std::string_view text) const { return _host.log().count(text); }

    rida::testing::TestHost _host;
    const Tree _shipped = catalogue(1, 8);
};

}  // namespace qkads::test
