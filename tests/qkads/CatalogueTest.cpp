#include "tests/qkads/CatalogueTest.h"

#include <filesystem>
#include <fstream>

#include "qkads/QKads/Downloader.h"
#include "qkads/QKads/QKads.h"
#include "qkads/QKads/Storage.h"
#include "tools/bundle/catalogue/Catalogue.h"

namespace qkads::test {

namespace fs = std::filesystem;

std::string plainPicture(int width, int height, std::uint32_t colour) {
    const std::vector<char> file = host::encodePng({width, height, colour});
    return {file.begin(), file.end()};
}

Tree catalogue(int version, int games) {
    Tree tree{{"info.txt", "version=" + std::to_string(version)}};
    for (int game = 0; game < games; ++game) {
        const std::string name = "v" + std::to_string(version) + "g" + std::to_string(game);
        tree[std::string(APP) + "/info.txt"] += "game" + std::to_string(game) + "=" + name + "\n";
        tree[name + "/info.txt"] = "url=https://example.com/" + name;
        tree[name + "/thumbnail.png"] = plainPicture(82, 92, tileColour(game));
        tree[name + "/billboard.png"] = plainPicture(171, 136, billboardColour(game));
    }
    return tree;
}

std::string pack(const Tree& tree) {
    bundle::Files files;
    for (const auto& [name, bytes] : tree) files[name].assign(bytes.begin(), bytes.end());
    const bundle::Bytes package = bundle::packUpdate(files);
    return {package.begin(), package.end()};
}

void writeDocument(const std::string& name, std::string_view bytes) {
    const fs::path path = documentPath(name);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::optional<std::string> readDocument(const std::string& name) {
    const auto bytes = host::Files::read(documentPath(name));
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

Tree readTree(const std::string& folder) {
    const fs::path root = documentPath(folder);
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root);
        if (entry.is_regular_file()) tree[name] = readDocument(folder + "/" + name).value();
    }
    return tree;
}

CatalogueTest::CatalogueTest(host::Renderer renderer) : _host(renderer) {
    _host.addText("QKadsdefault.upd", pack(_shipped));
    _host.addText("QKads1.dat", plainPicture(512, 256, ARTWORK));
    QKstorageInit();
}

CatalogueTest::~CatalogueTest() {
    QKadsShutDown();
    QKsetCatalogueServer("");
}

}  // namespace qkads::test
