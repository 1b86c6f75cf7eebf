// Checking and installing packages, the hostile ones too.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "qkads/QKads/AdsFile.h"
#include "qkads/QKads/Downloader.h"
#include "qkads/QKads/Storage.h"
#include "tests/qkads/CatalogueTest.h"
#include "tools/bundle/catalogue/Catalogue.h"

namespace qkads::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Package = CatalogueTest;

bool install(const std::string& package) {
    writeDocument(UPDATE_FILE, package);
    const bool changed = QKadsExpandFile();
    EXPECT_EQ(readDocument(UPDATE_FILE), std::nullopt);
    return changed;
}

/// Writes the word that makes the sum 0.
std::string balanced(std::string package) {
    package.replace(8, 4, 4, '\0');
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < package.size(); ++i) sum -= (package[i] & 0xFFU) << 8 * (i % 4);
    for (int i = 0; i < 4; ++i) package[8 + i] = static_cast<char>(sum >> 8 * i);
    return package;
}

TEST_F(Package, TheDefaultIsInstalledOnceAndAnUpdateReplacesItWhole) {
    EXPECT_TRUE(QKadsExpandFile());
    EXPECT_FALSE(QKadsExpandFile());
    EXPECT_EQ(readTree("QKads"), _shipped);
    EXPECT_EQ(QKstorageRead("adsVersion"), "1");

    const Tree update{
        {"info.txt", "version=2147483647"}, {"a/b/big", std::string(10000, 'x')}, {"empty", ""}};
    for (const auto& [name, bytes] : update) writeDocument("source/" + name, bytes);
    const bundle::Bytes package = bundle::packFolder(documentPath("source"));
    EXPECT_TRUE(install({package.begin(), package.end()}));
    EXPECT_EQ(readTree("QKads"), update);
    EXPECT_EQ(QKstorageRead("adsVersion"), "2147483647");

    install(pack({{"info.txt", "version=12345678901"}}));
    EXPECT_EQ(logged("No version!"), 1);
    EXPECT_EQ(QKstorageRead("adsVersion"), "2147483647");
}

TEST_F(Package, ADamagedOneLeavesTheInstalledTree) {
    const std::string sound = balanced(
        "DQKA\x14\0\0\0....\x01"
        "f\x01\0\0\0"
        "x\0"s);
    ASSERT_TRUE(install(sound));

    const std::string damaged[] = {
        "",
        sound.substr(0, 8),
        balanced("AKQD" + sound.substr(4)),
        balanced(sound.substr(0, 16)),
        sound + "\0\0\0\0"s,
        balanced("DQKA\x0D\0\0\0....\0"s),
        sound.substr(0, 19) + "\x01",
    };
    for (const std::string& package : damaged) {
        EXPECT_FALSE(install(package)) << ::testing::PrintToString(package);
        EXPECT_EQ(readTree("QKads"), (Tree{{"f", "x"}}));
    }
}

TEST_F(Package, AHostileOneTouchesNothingOutsideAndGivesWayToTheDefault) {
    writeDocument("victim", "safe");
    QKadsExpandFile();
    const Tree before = readTree("../..");

    std::vector<std::string> packages{
        balanced("DQKA\x14\0\0\0....\x01"
                 "f\xFF\xFF\xFF\xFF"
                 "x\0"s),
        balanced("DQKA\x14\0\0\0....\x01"
                 "f\x03\0\0\0"
                 "xy"s),
        balanced("DQKA\x10\0\0\0....\xFF"
                 "abc"s),
        pack({{"file", "x"}, {"file/below", "x"}}),
    };
    for (const std::string& path : {"../victim"s, "a/../../victim"s, "../../new/file"s, ".."s, "."s, ""s,
                                    "a/"s, "a\0b"s, documentPath("victim")}) {
        packages.push_back(pack({{"!first", "x"}, {path, "owned"}}));
    }

    for (const std::string& package : packages) {
        install(package);
        EXPECT_TRUE(readTree("../..") == before) << ::testing::PrintToString(package);
    }
    EXPECT_EQ(logged("unpack failed"), std::ssize(packages));
}

TEST_F(Package, AFullDiskFailsTheUnpacking) {
    writeDocument("small", pack({{"file", std::string(200, 'x')}}));  // shows only when the file is closed
    writeDocument("large", pack({{"file", std::string(50000, 'x')}}));

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{100, usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool small = unpackUpdate(documentPath("small"), documentPath("out"));
    const bool large = unpackUpdate(documentPath("large"), documentPath("out"));
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(small);
    EXPECT_FALSE(large);
}

TEST_F(Package, AnInstallThatWouldLeaveTooLittleRoomIsSkippedAndNotRefused) {
    QKadsExpandFile();
    std::int64_t installed = 0;
    for (const auto& [name, bytes] : readTree("QKads")) installed += std::ssize(bytes);

    const Tree update = catalogue(2, 7);
    const std::string package = pack(update);
    // The package stays while its tree is unpacked in place of the installed one.
    const std::int64_t needed = std::ssize(package) + SAVE_MARGIN_BYTES - installed;
    QKstorageWrite(UPDATE_VERSION, "2");
    for (const auto& [free, fits] : {std::pair{needed - 1, false}, {needed, true}}) {
        writeDocument(UPDATE_FILE, package);
        _host.files().setSpace(_host.files().usedSpace() + free);
        EXPECT_EQ(QKadsExpandFile(), fits);
        EXPECT_EQ(readDocument(UPDATE_FILE), std::nullopt);
        EXPECT_TRUE(readTree("QKads") == (fits ? update : _shipped)) << free;
        EXPECT_FALSE(isRefused(2));
    }
    EXPECT_EQ(logged("not installed"), 1);
}

TEST_F(Package, TheLatestRefusedNumbersAreKeptAsFarAsTheStoreHoldsThem) {
    writeDocument("QKprops", "refusedVersion=7\n");
    QKstorageInit();
    EXPECT_TRUE(isRefused(7));
    EXPECT_FALSE(isRefused(77));

    // Numbers of ten digits: three fit in a value of the store.
    refuse(2147483600);
    refuse(7);
    for (const int version : {2147483644, 2147483645, 2147483646, 2147483647}) refuse(version);
    refuse(2147483645);  // moves to the end, and is not kept twice

    QKstorageInit();
    for (const int version : {2147483647, 2147483646, 2147483645}) EXPECT_TRUE(isRefused(version)) << version;
    for (const int version : {2147483644, 2147483600, 7}) EXPECT_FALSE(isRefused(version)) << version;
    EXPECT_LE(QKstorageRead(REFUSED_VERSION)->size(), MAX_STORE_TEXT);
}

TEST_F(Package, RemovalNeverFollowsALink) {
    writeDocument("outside/file", "safe");
    writeDocument("tree/a/file", "");
    fs::create_directory_symlink(documentPath("outside"), documentPath("tree/a/link"));
    fs::create_directory_symlink(documentPath("outside"), documentPath("root"));

    rmDashR(documentPath("tree"));
    rmDashR(documentPath("root"));
    EXPECT_FALSE(fs::exists(documentPath("tree")));
    EXPECT_FALSE(fs::exists(documentPath("root")));
    EXPECT_EQ(readDocument("outside/file"), "safe");
}

TEST_F(Package, RemovalCopesWithMoreFoldersThanItsStackHolds) {
    for (int folder = 0; folder < 1100; ++folder)
        writeDocument("tree/" + std::to_string(folder) + "/a/b", "");
    rmDashR(documentPath("tree"));
    EXPECT_FALSE(fs::exists(documentPath("tree")));
}

TEST_F(Package, AMissingOrDamagedDefaultStopsTheProgramAndSaysWhich) {
    _host.addText("QKadsdefault.upd", "damaged");
    EXPECT_EXIT(QKadsExpandFile(), ::testing::ExitedWithCode(1),
                "QKadsdefault.upd: cut short, or not an update package");
    fs::remove(*_host.files().bundlePath("QKadsdefault.upd"));
    EXPECT_EXIT(QKadsExpandFile(), ::testing::ExitedWithCode(1), "QKadsdefault.upd: missing from the bundle");
}

}  // namespace
}  // namespace qkads::test
