// Checking and installing packages, the hostile ones too.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "qkads/QKads/AdsData.h"
#include "qkads/QKads/AdsFile.h"
#include "qkads/QKads/Downloader.h"
#include "qkads/QKads/Storage.h"
#include "tests/qkads/CatalogueTest.h"
#include "tests/qkads/ScratchDisk.h"
#include "tools/bundle/catalogue/Catalogue.h"

namespace qkads::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Package = CatalogueTest;
using rida::testing::FailingFiles;

bool install(const std::string& package) {
    writeDocument(UPDATE_FILE, package);
    const bool changed = QKadsExpandFile();
    EXPECT_EQ(readDocument(UPDATE_FILE), std::nullopt);
    return changed;
}

/// Waits to be installed, as a download under this number leaves it.
void offer(const Tree& tree, int version) {
    writeDocument(UPDATE_FILE, pack(tree));
    QKstorageWriteNow(UPDATE_VERSION, std::to_string(version));
}

/// Without the store, which every install writes.
Tree outsideTheStore() {
    Tree tree = readTree("../..");
    std::erase_if(tree, [](const auto& file) { return file.first.ends_with("/QKprops"); });
    return tree;
}

/// What a tree takes of a disk of this block size: its files in whole blocks, and a block for each folder,
/// the top one among them.
std::int64_t blocksOf(const Tree& tree, std::int64_t block) {
    std::set<fs::path> folders{""};
    std::int64_t bytes = 0;
    for (const auto& [name, data] : tree) {
        for (fs::path folder = fs::path(name).parent_path(); !folder.empty(); folder = folder.parent_path())
            folders.insert(folder);
        bytes += (std::ssize(data) + block - 1) / block * block;
    }
    return bytes + std::ssize(folders) * block;
}

/// What the disk says that a folder and all below it take.
std::int64_t diskBytesOf(const std::string& folder) {
    std::int64_t bytes = 0;
    const auto add = [&bytes](const fs::path& path) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0) bytes += static_cast<std::int64_t>(status.st_blocks) * 512;
    };
    add(documentPath(folder));
    for (const auto& entry : fs::recursive_directory_iterator(documentPath(folder))) add(entry.path());
    return bytes;
}

/// The catalogue of a version, with these many files and folders in all. One path has `depth` parts, and the
/// top "info.txt" has `infoBytes`; the other files are empty, side by side.
Tree boundedTree(int version, int entries, int depth, std::int64_t infoBytes) {
    Tree tree{{"info.txt", "version=" + std::to_string(version) + "\n"}};
    tree["info.txt"].resize(infoBytes, '#');
    std::string deep = "deep";
    for (int part = 2; part < depth; ++part) deep += "/d";
    tree[deep + "/file"] = "";
    // So far the top file, the deep one and its folders; then a folder of the rest.
    for (int file = 0; file < entries - 2 - depth; ++file) tree["many/" + std::to_string(file)] = "";
    return tree;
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

    // Of two entries with one path, the later replaces the earlier file.
    EXPECT_TRUE(
        install(balanced("DQKA\x1C\0\0\0....\x01"
                         "f\x01\0\0\0x\x01"
                         "f\x01\0\0\0y\0\0"s)));
    EXPECT_EQ(readTree("QKads"), (Tree{{"f", "y"}}));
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
    const Tree before = outsideTheStore();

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
        EXPECT_TRUE(outsideTheStore() == before) << ::testing::PrintToString(package);
    }
    // The survey refuses the names; the entries that run past the package are left for the unpacking.
    EXPECT_EQ(logged("unpack failed"), 3);
    EXPECT_EQ(logged("; not installed"), std::ssize(packages) - 3);

    // The unpacking refuses them as well, as the last guard.
    for (const std::string& package : packages) {
        writeDocument("hostile", package);
        EXPECT_FALSE(unpackUpdate(documentPath("hostile"), documentPath("out")))
            << ::testing::PrintToString(package);
        fs::remove_all(documentPath("out"));
        fs::remove(documentPath("hostile"));
        EXPECT_TRUE(outsideTheStore() == before) << ::testing::PrintToString(package);
    }
}

TEST_F(Package, ANameThatCannotBeUnpackedIsRefusedAndLeavesTheInstalledTree) {
    const Tree installed = catalogue(5, 2);
    offer(installed, 5);
    ASSERT_TRUE(QKadsExpandFile());
    const std::pair<Tree, std::string> unsound[] = {
        {{{"/absolute", "x"}}, "an absolute path"},
        {{{".", "x"}}, "a path that names no file"},
        {{{"a/.", "x"}}, "a path that names no file"},
        {{{"../up", "x"}}, "a path that climbs out of its folder"},
        {{{"a/../../up", "x"}}, "a path that climbs out of its folder"},
        {{{"a/../b", "x"}}, "a path that climbs out of its folder"},
        {{{"folder/", "x"}}, "a path that ends in a slash"},
        {{{"a\0b"s, "x"}}, "a path with a NUL byte"},
        {{{"", "x"}}, "an empty path"},
        {{{"same", "x"}, {"same/below", "x"}}, "a folder in place of a file"},
        {{{".//same/below", "x"}, {"same", "x"}}, "a file in place of a folder"},  // "." and "//" sort first
    };
    int version = 6;
    for (const auto& [names, fault] : unsound) {
        Tree tree = catalogue(version, 1);
        tree.insert(names.begin(), names.end());
        offer(tree, version);
        const int before = logged(fault);
        EXPECT_FALSE(QKadsExpandFile()) << fault;
        EXPECT_EQ(logged("QKads.upd: " + fault + "; not installed") - before, 1) << fault;
        EXPECT_TRUE(isRefused(version)) << fault;
        EXPECT_EQ(readDocument(UPDATE_FILE), std::nullopt) << fault;
        EXPECT_TRUE(readTree("QKads") == installed) << fault;
        ++version;
    }
    EXPECT_EQ(logged("rmDashR"), 1);  // the install of version 5
    EXPECT_EQ(logged("unpack failed"), 0);
    EXPECT_EQ(QKstorageRead("adsVersion"), "5");
}

TEST_F(Package, OneBeyondABoundIsRefusedAndLeavesTheInstalledTree) {
    const Tree atTheBounds = boundedTree(2, MAX_PACKAGE_ENTRIES, MAX_PACKAGE_DEPTH, MAX_INFO_BYTES);
    ASSERT_TRUE(install(pack(atTheBounds)));
    ASSERT_TRUE(readTree("QKads") == atTheBounds);

    Tree gameInfo = boundedTree(7, 100, 2, 100);
    gameInfo["game/info.txt"] = std::string(MAX_INFO_BYTES + 1, '#');
    Tree folders = catalogue(8, 0);  // each file in a folder of its own
    for (int file = 0; file < MAX_PACKAGE_ENTRIES / 2; ++file) folders[std::to_string(file) + "/file"] = "";
    const std::pair<Tree, std::string> beyond[] = {
        {boundedTree(3, MAX_PACKAGE_ENTRIES + 1, MAX_PACKAGE_DEPTH, 100), "more than 1000 files and folders"},
        {boundedTree(4, 100, MAX_PACKAGE_DEPTH + 1, 100), "a path deeper than 8 levels"},
        {boundedTree(5, 100, 2, MAX_INFO_BYTES + 1), "an info.txt longer than 65536 bytes"},
        {gameInfo, "an info.txt longer than 65536 bytes"},
        {folders, "more than 1000 files and folders"},
    };
    int refused = 0;
    for (const auto& [tree, bound] : beyond) {
        const int version = leadingNumber(tree.at("info.txt").substr(8));
        offer(tree, version);
        const int before = logged(bound);
        EXPECT_FALSE(QKadsExpandFile()) << version;
        EXPECT_EQ(readDocument(UPDATE_FILE), std::nullopt);
        EXPECT_EQ(logged("QKads.upd: " + bound + "; not installed") - before, 1) << version;
        EXPECT_TRUE(isRefused(version)) << version;
        ++refused;
    }
    EXPECT_EQ(logged("did not install"), refused);
    EXPECT_TRUE(readTree("QKads") == atTheBounds);
    EXPECT_EQ(QKstorageRead("adsVersion"), "2");
}

/// Gives this thread, and the threads and processes that it starts, mounts of their own at the documents
/// folder: those that it makes there go when they end, however they end. Only root may.
bool mountsOfOwn() {
    return !ownMounts(host::files().documentsFolder()).has_value();
}

TEST_F(Package, OnASmallDiskEachBlockAndInodeOfTheTreeCounts) {
    // Files of a byte pass any count of the package's bytes, but each takes a block of 4 KiB; empty files
    // take no block, but an inode each.
    Tree tiny = catalogue(2, 1);
    for (int file = 0; file < 800; ++file) tiny["tiny/" + std::to_string(file)] = "x";
    Tree empty = catalogue(3, 1);
    for (int file = 0; file < 300; ++file) empty["empty/" + std::to_string(file)] = "";
    struct Case {
        std::string disk;
        const Tree& tree;
        bool fits;
    };
    const Case cases[] = {{"size=3m", tiny, false},
                          {"size=8m", tiny, true},
                          {"size=8m,nr_inodes=300", empty, false},
                          {"size=8m,nr_inodes=1000", empty, true}};

    for (const auto& [disk, tree, fits] : cases) {
        const int version = leadingNumber(tree.at("info.txt").substr(8));
        const ChildReport report = onScratchDisk(
            {.kind = ScratchDisk::Kind::Tmpfs, .options = disk}, _host.files().documentsFolder(), [&] {
                QKstorageInit();
                QKadsExpandFile();
                offer(tree, version);
                const bool changed = QKadsExpandFile();
                return std::vector<std::int64_t>{changed,
                                                 readTree("QKads") == (fits ? tree : _shipped),
                                                 isRefused(version),
                                                 _host.files().diskSpace().freeBytes,
                                                 logged("its tree would leave too little room for the saves"),
                                                 logged("its tree would leave too few inodes for the saves")};
            });
        if (report.unmountable) GTEST_SKIP() << "no tmpfs can be mounted here: " << *report.unmountable;
        ASSERT_TRUE(report.ended) << disk;
        const std::vector<std::int64_t>& seen = report.numbers;
        EXPECT_EQ(seen[0], fits) << disk;
        EXPECT_TRUE(seen[1]) << disk;
        EXPECT_FALSE(seen[2]) << disk;
        EXPECT_GE(seen[3], SAVE_MARGIN_BYTES) << disk;
        EXPECT_EQ(seen[4], disk == "size=3m") << disk;
        EXPECT_EQ(seen[5], disk == "size=8m,nr_inodes=300") << disk;
    }
}

/// What the disk gave at an install that its check barely let through.
struct TightInstall {
    bool found = false;  ///< an install that passes on this disk, with one block less free that fails
    FreeRoom lowest;     ///< at any step of the removal and the unpacking, and at its end
    FreeRoom after;
};

FreeRoom leastOf(const FreeRoom& one, const FreeRoom& other) {
    return {.bytes = std::min(one.bytes, other.bytes), .inodes = std::min(one.inodes, other.inodes)};
}

/// Fills the disk of the documents folder so that the check of the install of this package barely passes,
/// and installs it there. Each try on the way is made on the bundle's catalogue, as a first start leaves it.
TightInstall installBarely(const Tree& tree, int version, rida::testing::FailingTree& steps) {
    const std::string documents = host::files().documentsFolder();
    const std::string filler = documents + "/filler";
    const std::int64_t block = freeRoomOf(documents).bytes > 0 ? host::files().diskSpace().blockSize : 1;
    // Answers whether it installed; `seen` gets what the disk gave.
    const auto tryWith = [&](std::int64_t free, TightInstall& seen) {
        rmDashR(documentPath("QKads"));
        QKadsExpandFile();
        offer(tree, version);
        leaveFree(filler, free);
        struct stat package {};
        ::stat(documentPath(UPDATE_FILE).c_str(), &package);
        FreeRoom lowest = freeRoomOf(documents);
        steps.watch([&] { lowest = leastOf(lowest, freeRoomOf(documents)); });
        QKadsExpandFile();
        steps.watch({});
        seen.after = freeRoomOf(documents);
        // After the last step, the last file is written and then the package goes: that moment is the
        // package's blocks and inode short of what is free after.
        const FreeRoom unpacked{.bytes = seen.after.bytes - package.st_blocks * 512,
                                .inodes = seen.after.inodes - 1};
        seen.lowest = leastOf(lowest, unpacked);
        return readTree("QKads") == tree;
    };
    TightInstall tight;
    std::int64_t fails = 0;
    std::int64_t passes = freeRoomOf(documents).bytes / block * block;
    if (!tryWith(passes, tight)) return tight;
    while (passes - fails > block) {
        const std::int64_t middle = (fails + passes) / 2 / block * block;
        TightInstall seen;
        (tryWith(middle, seen) ? passes : fails) = middle;
    }
    tight.found = tryWith(passes, tight);
    ::unlink(filler.c_str());
    return tight;
}

TEST_F(Package, OnExt4AnInstallThatBarelyPassesLeavesTheSavesTheirMargin) {
    // Names as long as a path may be, in one folder, whose entries take more of the disk than the files do.
    Tree longNames{{"info.txt", "version=2"}};
    for (int file = 0; file < 996; ++file) {
        const std::string number = std::to_string(file);
        longNames["f/" + std::string(253 - number.size(), 'n') + number] = "";
    }
    // Folders each just past their first block of 4 KiB, and of several blocks of 1 KiB.
    Tree manyFolders{{"info.txt", "version=4"}};
    for (int folder = 0; folder < 58; ++folder) {
        for (int file = 0; file < 16; ++file) {
            const std::string number = std::to_string(file);
            manyFolders["d" + std::to_string(folder) + "/" + std::string(250 - number.size(), 'n') + number] =
                "";
        }
    }
    const std::pair<Tree, int> packages[] = {{longNames, 2}, {manyFolders, 4}, {catalogue(3, 14), 3}};
    for (const std::int64_t blockSize : {1024, 4096}) {
        for (const auto& [tree, version] : packages) {
            const ChildReport report = onScratchDisk(
                {.kind = ScratchDisk::Kind::Ext4, .options = "", .bytes = 8 << 20, .blockSize = blockSize},
                _host.files().documentsFolder(), [&] {
                    QKstorageInit();
                    const TightInstall tight = installBarely(tree, version, _host.tree());
                    return std::vector<std::int64_t>{tight.found, tight.lowest.bytes, tight.lowest.inodes,
                                                     tight.after.bytes, tight.after.inodes};
                });
            if (report.unmountable)
                GTEST_SKIP() << "no ext4 image can be mounted here: " << *report.unmountable;
            ASSERT_TRUE(report.ended);
            const std::vector<std::int64_t>& seen = report.numbers;
            const std::string which =
                std::to_string(blockSize) + "-byte blocks, version " + std::to_string(version);
            ASSERT_TRUE(seen[0]) << which;
            EXPECT_GE(seen[1], SAVE_MARGIN_BYTES) << which;
            EXPECT_GE(seen[2], SAVE_MARGIN_INODES) << which;
            EXPECT_GE(seen[3], SAVE_MARGIN_BYTES) << which;
            EXPECT_GE(seen[4], SAVE_MARGIN_INODES) << which;
            std::cout << which << ": lowest " << seen[1] << " bytes free, after " << seen[3] << "\n";
        }
    }
}

using Step = rida::testing::FailingTree::Step;
using Fault = rida::testing::FailingTree::Fault;

TEST_F(Package, RunningOutOfMemoryFailsTheInstallAndTheStartGoesOn) {
    QKadsExpandFile();
    // As the unpacking creates a file of the package, as the removal deletes one of the installed tree, and
    // as the judging walks that tree.
    struct Case {
        int version;
        Step step;
        int times;
        bool changed;
    };
    const Case cases[] = {
        {2, Step::MakeFile, 10, true}, {3, Step::Remove, 5, true}, {4, Step::OpenFolder, 1, false}};
    for (const auto& [version, step, times, changed] : cases) {
        offer(catalogue(version, 7), version);
        _host.tree().failAt(step, times, Fault::Throw);
        EXPECT_EQ(QKadsExpandFile(), changed) << version;
        EXPECT_EQ(readDocument(UPDATE_FILE), std::nullopt);
        EXPECT_TRUE(readTree("QKads") == _shipped) << version;
        EXPECT_TRUE(isRefused(version)) << version;
    }
    // As the half tree of a bundle's install that was cut short is removed.
    QKstorageWriteNow(INSTALLING, DEFAULT_INSTALL);
    _host.tree().failAt(Step::Remove, 3, Fault::Throw);
    QKadsExpandFile();
    EXPECT_EQ(logged("The catalogue's install stopped: std::bad_alloc"), 4);
    EXPECT_EQ(logged("unpack failed"), 2);
}

TEST_F(Package, AnInstallCutShortIsTriedOnceMoreAndThenRefused) {
    // The program is killed as the unpacking creates a file, at that many starts in a row; the bundle's
    // package first, as there is no catalogue yet.
    struct Case {
        int version;  ///< 0 for the bundle's
        int kills;
        bool installed;
        bool roomAfter = true;  ///< whether the start after the kills finds room for the tree
    };
    const Case cases[] = {{0, 1, true}, {2, 1, true}, {3, 2, false}, {4, 1, true}, {5, 1, false, false}};
    for (const auto& [version, kills, installed, roomAfter] : cases) {
        const Tree tree = version == 0 ? _shipped : catalogue(version, 7);
        if (version != 0) offer(tree, version);
        for (int start = 0; start < kills; ++start) {
            EXPECT_EXIT(
                {
                    QKstorageInit();
                    _host.tree().failAt(Step::MakeFile, 10, Fault::Kill);
                    QKadsExpandFile();
                },
                ::testing::KilledBySignal(SIGKILL), "");
        }

        QKstorageInit();
        if (!roomAfter) _host.files().setFreeInodes(0);
        EXPECT_TRUE(QKadsExpandFile()) << version;
        _host.files().setFreeInodes(std::nullopt);
        EXPECT_EQ(readDocument(UPDATE_FILE), std::nullopt) << version;
        EXPECT_TRUE(readTree("QKads") == (installed ? tree : _shipped)) << version;
        // A package that found no room says nothing of itself, and is not refused.
        EXPECT_EQ(isRefused(version), !installed && roomAfter) << version;
        EXPECT_EQ(QKstorageRead(INSTALLING), "") << version;
    }
    EXPECT_EQ(logged("The install of the bundle's catalogue was cut short"), 1);
    EXPECT_EQ(logged("its install was cut short; it is tried once more"), 2);
    EXPECT_EQ(logged("its install was cut short 2 times; not installed"), 1);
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
    const Tree update = catalogue(2, 7);
    const std::string package = pack(update);
    // The package stays while its tree is unpacked in place of the installed one, counted as the disk counts
    // both.
    const std::int64_t block = _host.files().diskSpace().blockSize;
    const std::int64_t needed = blocksOf(update, block) - diskBytesOf("QKads") + SAVE_MARGIN_BYTES;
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

bool setImmutable(const fs::path& file, bool immutable) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    int flags = 0;
    bool set = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    set = set && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(descriptor);
    return set;
}

/// A file that no removal can delete while this lives: made immutable as root, and otherwise in a folder that
/// cannot be written.
class Unremovable {
public:
    explicit Unremovable(fs::path file) : _file(std::move(file)) {
        std::ofstream(_file) << "x";
        _immutable = setImmutable(_file, true);
        if (!_immutable && ::geteuid() != 0) _locked = ::chmod(_file.parent_path().c_str(), 0500) == 0;
    }
    ~Unremovable() {
        if (_immutable) setImmutable(_file, false);
        if (_locked) ::chmod(_file.parent_path().c_str(), 0700);
    }
    Unremovable(const Unremovable&) = delete;
    Unremovable& operator=(const Unremovable&) = delete;

    bool holds() const { return _immutable || _locked; }

private:
    fs::path _file;
    bool _immutable = false;
    bool _locked = false;
};

/// Lets this process map no more than this many bytes beyond what it has now. The address sanitizer's
/// shadow takes no such limit, so under it nothing is limited.
void limitMemory(std::int64_t bytes) {
#if !defined(__SANITIZE_ADDRESS__)
    std::int64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const auto limit = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + bytes);
    const rlimit tight{limit, limit};
    ::setrlimit(RLIMIT_AS, &tight);
#else
    static_cast<void>(bytes);
#endif
}

TEST_F(Package, RemovalEndsInLittleMemoryAndLeavesOnlyWhatCannotGo) {
    // Folders as deep as the longest path of a package makes them: a top folder, then "a" within "a" to 254
    // bytes, and a file at the bottom.
    const fs::path tree = documentPath("tree");
    std::vector<fs::path> bottoms;
    for (int top = 0; top < 40; ++top) {
        std::string path = std::to_string(top);
        while (path.size() + 2 <= 254) path += "/a";
        fs::create_directories(tree / path);
        bottoms.push_back(tree / path / "file");
        std::ofstream(bottoms.back()) << "x";
    }
    // More folders side by side than the stack holds, two of them unremovable, and one unremovable at the
    // bottom of a deep folder.
    for (int folder = 0; folder < 1100; ++folder)
        fs::create_directories(tree / "wide" / std::to_string(folder));
    const fs::path stuckFiles[] = {tree / "wide/7/file", tree / "wide/600/file", bottoms[3]};
    std::vector<std::unique_ptr<Unremovable>> stuck;
    for (const fs::path& file : stuckFiles) {
        stuck.push_back(std::make_unique<Unremovable>(file));
        if (!stuck.back()->holds()) GTEST_SKIP() << "no file can be made unremovable here";
    }

    // A path of every folder that it met would take some 20 MiB.
    EXPECT_EXIT(
        {
            limitMemory(8 << 20);
            ::alarm(60);  // rather than loop for ever
            rmDashR(tree);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    std::set<fs::path> expected;
    for (const fs::path& file : stuckFiles) {
        for (fs::path part = file; part != tree; part = part.parent_path())
            expected.insert(part.lexically_relative(tree));
    }
    std::set<fs::path> left;
    for (const auto& entry : fs::recursive_directory_iterator(tree))
        left.insert(entry.path().lexically_relative(tree));
    EXPECT_TRUE(left == expected) << left.size() << " left, " << expected.size() << " expected";
}

/// A chain of folders "a" within "a", this many deep, below a new folder: deeper than a path may name.
void plantChain(const fs::path& folder, int depth) {
    fs::create_directories(folder);
    int at = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < depth && at >= 0; ++level) {
        ::mkdirat(at, "a", 0755);
        const int below = ::openat(at, "a", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(at);
        at = below;
    }
    if (at >= 0) ::close(at);
}

/// What a test left, whatever it is, for the temporary folder's sake; `rm` goes down any depth.
void removeAnyway(const fs::path& folder) {
    const std::string command = "rm -rf '" + folder.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

int openDescriptors() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

/// Lets this process open no more than this many descriptors beyond those that it has.
void limitDescriptors(int more) {
    const auto limit = static_cast<rlim_t>(openDescriptors() + more);
    const rlimit tight{limit, limit};
    ::setrlimit(RLIMIT_NOFILE, &tight);
}

TEST_F(Package, RemovalGoesDownAChainOfAnyDepthInLittleMemoryAndFewDescriptors) {
    const fs::path tree = documentPath("tree");
    plantChain(tree, 5000);
    // A path of each folder that it met would take some 25 MB, and a descriptor for each of them 5000.
    EXPECT_EXIT(
        {
            limitMemory(8 << 20);
            limitDescriptors(8);
            ::alarm(60);
            rmDashR(tree);
            std::_Exit(fs::exists(tree) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    if (fs::exists(tree)) removeAnyway(tree);
}

TEST_F(Package, AStartOverADeepTreeGoesOnAndRemovesIt) {
    QKadsExpandFile();
    plantChain(documentPath("QKads/v1g0/chain"), 5000);
    const Tree update = catalogue(2, 7);
    offer(update, 2);
    // A walk that holds the path of each folder of the chain would take over 1 GB to count it.
    EXPECT_EXIT(
        {
            limitMemory(64 << 20);
            ::alarm(120);
            const bool changed = QKadsExpandFile();
            std::_Exit(changed && readTree("QKads") == update ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(documentPath("QKads/v1g0")));
    if (fs::exists(documentPath("QKads/v1g0"))) removeAnyway(documentPath("QKads/v1g0"));
}

TEST_F(Package, ADeepTreeCountsAsFreeingNothing) {
    // Its files take room that the check would otherwise count on getting back.
    QKadsExpandFile();
    writeDocument("QKads/big", std::string(200000, 'x'));
    const Tree update = catalogue(2, 1);
    const std::int64_t block = _host.files().diskSpace().blockSize;
    const std::int64_t needed = blocksOf(update, block) + SAVE_MARGIN_BYTES;
    for (const auto& [depth, fits] : {std::pair{6, true}, {7, false}}) {
        fs::remove_all(documentPath("QKads/deep"));
        plantChain(documentPath("QKads/deep"), depth);  // with "deep", 7 and 8 levels below the top
        offer(update, 2);
        _host.files().setSpace(_host.files().usedSpace() + needed - 100000);
        EXPECT_EQ(QKadsExpandFile(), fits) << depth;
        if (fits) writeDocument("QKads/big", std::string(200000, 'x'));
    }
    EXPECT_EQ(logged("its tree would leave too little room for the saves"), 1);
}

/// Runs in a child process as this user, and answers its exit status; 77 when the user cannot reach the
/// documents folder, as when a folder on the way is private to root.
int exitOfChild(std::optional<uid_t> user, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (user && (::setgid(*user) != 0 || ::setuid(*user) != 0)) std::_Exit(78);
        if (::access(host::files().documentsFolder().c_str(), R_OK | W_OK | X_OK) != 0) std::_Exit(77);
        ::alarm(60);
        std::_Exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

constexpr uid_t NOBODY = 65534;

void chownTree(const fs::path& folder, uid_t user) {
    ::lchown(folder.c_str(), user, user);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        ::lchown(entry.path().c_str(), user, user);
}

/// The installed folder made so that nothing in it can be removed or added, as its owner may: without
/// write rights, or, for root, immutable.
class LockedFolder {
public:
    LockedFolder(fs::path folder, bool asRoot) : _folder(std::move(folder)), _asRoot(asRoot) {
        _locked = asRoot ? setImmutable(_folder, true) : ::chmod(_folder.c_str(), 0555) == 0;
    }
    ~LockedFolder() {
        if (_locked) _asRoot ? setImmutable(_folder, false) : ::chmod(_folder.c_str(), 0755) == 0;
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool locked() const { return _locked; }

private:
    fs::path _folder;
    bool _asRoot;
    bool _locked = false;
};

TEST_F(Package, NothingIsWrittenThroughALinkInTheInstalledTree) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user and make a folder immutable";
    // A link in place of a file of the installed tree, and one in place of a folder, in a folder that the
    // removal cannot empty; as root and as an ordinary user.
    struct Case {
        std::string link;
        bool asRoot;
    };
    const std::string appFolder = APP;
    const Case cases[] = {{"info.txt", true}, {appFolder, true}, {"info.txt", false}, {appFolder, false}};
    int version = 2;
    for (const auto& [link, asRoot] : cases) {
        const std::string trace = link + (asRoot ? " as root" : " as nobody");
        fs::remove_all(documentPath("QKads"));
        fs::remove_all(documentPath("outside"));
        writeDocument("outside/file", "safe");
        QKadsExpandFile();
        fs::remove_all(documentPath("QKads/" + link));
        const std::string target = link == appFolder ? "outside" : "outside/file";
        fs::create_symlink(documentPath(target), documentPath("QKads/" + link));
        offer(catalogue(version, 7), version);
        if (!asRoot) chownTree(_host.files().saveFolder() + "/..", NOBODY);
        int status = 0;
        {
            const LockedFolder locked(documentPath("QKads"), asRoot);
            if (!locked.locked()) GTEST_SKIP() << "the folder cannot be locked here";
            status = exitOfChild(asRoot ? std::nullopt : std::optional(NOBODY), [] {
                QKstorageInit();
                QKadsExpandFile();
                return 0;
            });
        }
        if (status == 77) GTEST_SKIP() << "an ordinary user cannot reach the temporary folder";
        EXPECT_EQ(status, 0) << trace;
        EXPECT_EQ(readTree("outside"), (Tree{{"file", "safe"}})) << trace;
        QKstorageInit();
        EXPECT_TRUE(isRefused(version)) << trace;
        ++version;
    }
}

TEST_F(Package, NothingIsUnpackedIntoAFolderThatTheRemovalLeft) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a folder immutable";
    // A folder that the removal cannot empty, holding an empty one that the package would write into.
    QKadsExpandFile();
    fs::create_directories(documentPath("QKads/kept/below"));
    Tree update = catalogue(2, 7);
    update["kept/below/file"] = "package";
    offer(update, 2);
    {
        const LockedFolder locked(documentPath("QKads/kept"), true);
        if (!locked.locked()) GTEST_SKIP() << "the folder cannot be made immutable here";
        QKadsExpandFile();
    }
    EXPECT_FALSE(fs::exists(documentPath("QKads/kept/below/file")));
    EXPECT_TRUE(readTree("QKads").empty());
    EXPECT_TRUE(fs::is_directory(documentPath("QKads/kept/below")));
    EXPECT_EQ(logged("unpack failed"), 1);
    EXPECT_TRUE(isRefused(2));
}

TEST_F(Package, AMountInTheInstalledTreeIsLeftWithAllInIt) {
    QKadsExpandFile();
    writeDocument("outside/file", "safe");
    const Tree update = catalogue(2, 7);
    offer(update, 2);
    // The mount is the child's own, and goes with it.
    const int status = exitOfChild(std::nullopt, [this, &update] {
        if (!mountsOfOwn()) return 77;
        const std::string folder = documentPath("QKads/v1g0");
        if (::mount(documentPath("outside").c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return 77;
        const bool changed = QKadsExpandFile();
        Tree installed = readTree("QKads");
        std::erase_if(installed, [](const auto& file) { return file.first.starts_with("v1g0/"); });
        return changed && installed == update ? 0 : 1;
    });
    if (status == 77) GTEST_SKIP() << "a folder cannot be bind-mounted here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readTree("outside"), (Tree{{"file", "safe"}}));
}

TEST_F(Package, AnInstallWhoseMarkCannotBeWrittenLeavesTheInstalledTree) {
    const Tree installed = catalogue(5, 2);
    offer(installed, 5);
    ASSERT_TRUE(QKadsExpandFile());
    offer(catalogue(6, 2), 6);
    // The store's file cannot be replaced by a folder of its name.
    fs::remove(documentPath("QKprops"));
    fs::create_directory(documentPath("QKprops"));
    QKadsExpandFile();
    EXPECT_TRUE(readTree("QKads") == installed);
    EXPECT_EQ(readDocument(UPDATE_FILE), std::nullopt);
    fs::remove(documentPath("QKprops"));
}

/// A start that is killed once the store's file has been renamed this many times.
void startKilledAfterRenames(FailingFiles& files, int renames) {
    EXPECT_EXIT(
        {
            QKstorageInit();
            files.killAfter(FailingFiles::Step::Rename, renames);
            QKadsExpandFile();
        },
        ::testing::KilledBySignal(SIGKILL), "")
        << renames;
}

/// The start after the kill finds the version refused, the package gone and this tree installed.
void expectRefusedAtTheNextStart(int version, const Tree& installed, int renames) {
    QKstorageInit();
    QKadsExpandFile();
    EXPECT_TRUE(isRefused(version)) << renames;
    EXPECT_EQ(readDocument(UPDATE_FILE), std::nullopt) << renames;
    EXPECT_TRUE(readTree("QKads") == installed) << renames;
}

TEST_F(Package, ARefusalIsKeptWhereverTheStartAfterTwoCutShortIsKilled) {
    // Twice killed as the unpacking creates a file; then the start that refuses the package is killed after
    // each rename of the store in turn.
    for (int renames = 1; renames <= 4; ++renames) {
        fs::remove_all(_host.files().documentsFolder());
        QKstorageInit();
        QKadsExpandFile();
        offer(catalogue(5, 7), 5);
        for (int start = 0; start < 2; ++start) {
            EXPECT_EXIT(
                {
                    QKstorageInit();
                    _host.tree().failAt(Step::MakeFile, 10, Fault::Kill);
                    QKadsExpandFile();
                },
                ::testing::KilledBySignal(SIGKILL), "");
        }
        startKilledAfterRenames(_host.files(), renames);

        expectRefusedAtTheNextStart(5, _shipped, renames);
    }
}

TEST_F(Package, ARefusalOfAnOlderVersionIsKeptWhereverTheStartIsKilled) {
    // Offered as 7, the package installs version 5; the start is killed after each rename of the store in
    // turn: the mark's, the refusal's and the cleared mark's.
    for (int renames = 1; renames <= 3; ++renames) {
        fs::remove_all(_host.files().documentsFolder());
        QKstorageInit();
        QKadsExpandFile();
        const Tree older = catalogue(5, 2);
        offer(older, 7);
        startKilledAfterRenames(_host.files(), renames);

        expectRefusedAtTheNextStart(7, older, renames);
    }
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
