// Polls of a real server on the loopback interface.
#include <httplib.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "com/halvora/platform/host/Http.h"
#include "qkads/QKads/AdsData.h"
#include "qkads/QKads/AdsFile.h"
#include "qkads/QKads/Downloader.h"
#include "qkads/QKads/QKads.h"
#include "qkads/QKads/Storage.h"
#include "tests/qkads/CatalogueTest.h"
#include "tests/qkads/ScratchDisk.h"
#include "tests/support/FloodServer.h"
#include "tests/support/RawServer.h"

namespace qkads::test {
namespace {

using namespace std::chrono_literals;
using Answer = std::function<void(httplib::Response&)>;

/// False when the condition has not come true within ten seconds.
bool eventually(const std::function<bool()>& condition) {
    for (int wait = 0; wait < 10'000 && !condition(); ++wait) std::this_thread::sleep_for(1ms);
    return condition();
}

Answer body(std::string bytes, int status = 200) {
    return [=](httplib::Response& response) {
        response.status = status;
        response.set_content(bytes, "application/octet-stream");
    };
}

Answer redirect(std::string url) {
    return [=](httplib::Response& response) { response.set_redirect(url); };
}

/// The bytes without a length, in pieces of at most 64 KiB.
Answer chunked(std::string bytes) {
    return [=](httplib::Response& response) {
        response.set_chunked_content_provider("application/octet-stream", [=](std::size_t sent, auto& sink) {
            constexpr std::size_t PIECE = 64 * 1024;
            if (sent < bytes.size() && !sink.write(bytes.data() + sent, std::min(PIECE, bytes.size() - sent)))
                return false;
            if (sent + PIECE >= bytes.size()) sink.done();
            return true;
        });
    };
}

/// A second server, on a port of its own, that answers every request with the same bytes.
class Stranger {
public:
    explicit Stranger(std::string bytes) {
        _server.Get(".*", [this, bytes](const auto&, auto& response) {
            ++_requests;
            response.set_content(bytes, "application/octet-stream");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _listener = std::jthread([this] { _server.listen_after_bind(); });
        EXPECT_TRUE(eventually([this] { return _server.is_running(); }));
    }

    ~Stranger() { _server.stop(); }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/anything"; }
    int requests() const { return _requests; }

private:
    std::atomic<int> _requests = 0;
    httplib::Server _server;
    int _port = 0;
    std::jthread _listener;
};

class Download : public CatalogueTest {
protected:
    Download() : CatalogueTest(host::Renderer::OpenGL) {
        _server.Get("/mobilecatalog/TOVA_ZVR_RIDA/(.*)", [this](const auto& request, auto& response) {
            const std::lock_guard guard(_mutex);
            const auto answer = _answers.find(request.matches[1]);
            (answer == _answers.end() ? body("404 Not Found", 404) : answer->second)(response);
        });
        _address = "http://127.0.0.1:" + std::to_string(_server.bind_to_any_port("127.0.0.1"));
        _listener = std::jthread([this] { _server.listen_after_bind(); });
        EXPECT_TRUE(eventually([this] { return _server.is_running(); }));
        QKsetCatalogueServer(_address);
    }

    ~Download() override {
        _ending = true;
        _server.stop();
    }

    void serve(const std::string& name, Answer answer) {
        const std::lock_guard guard(_mutex);
        _answers[name] = std::move(answer);
    }

    /// Offers this number, with the package's answer.
    void offer(int version, Answer answer) {
        serve("QKads-upd.ver", body(std::to_string(version)));
        serve("QKads-" + std::to_string(version) + ".upd", std::move(answer));
    }

    /// Free space from now on, less as files are written.
    void setFree(std::int64_t bytes) { _host.files().setSpace(_host.files().usedSpace() + bytes); }

    /// The room that a package of this size asks for: its own blocks, the most that a tree within the bounds
    /// takes beside them, and the saves' margin. What that room is on a real disk, a test on one shows.
    std::int64_t roomFor(std::int64_t package) {
        const std::int64_t block = _host.files().diskSpace().blockSize;
        return roundedToBlocks(package, block) + mostTreeUse(package, block).bytes + SAVE_MARGIN_BYTES;
    }

    /// Sends half of a body, and then hangs up or falls silent.
    Answer halfOf(std::string bytes, bool stalls) {
        return [=, this](httplib::Response& response) {
            response.set_content_provider(bytes.size(), "text/plain", [=, this](auto, auto, auto& sink) {
                sink.write(bytes.data(), bytes.size() / 2);
                if (stalls) eventually([this] { return _ending.load(); });
                return false;
            });
        };
    }

    /// Starts the overlay, and runs it until its poll is over.
    void start() {
        QKadsInit(APP, 5, 228, QK_TOWARDS_PLUS_X);
        ASSERT_TRUE(eventually([] { return !QKadsTick() && !QKisDownloading(); }));
    }

    /// Without printing a package that is there: it may have megabytes.
    void expectNothingDownloaded() {
        EXPECT_FALSE(readDocument(UPDATE_FILE));
        EXPECT_FALSE(readDocument("QKads.tmp"));
        EXPECT_TRUE(readTree("QKads") == _shipped);
        EXPECT_EQ(QKstorageRead("lastAdPoll"), std::to_string(host::clock().seconds()));
        _host.stall(1);  // so that the next poll has a time of its own
    }

    const Tree _update = catalogue(2, 7);
    std::string _address;

private:
    std::mutex _mutex;
    std::map<std::string, Answer> _answers;
    std::atomic<bool> _ending = false;
    httplib::Server _server;
    std::jthread _listener;
};

TEST_F(Download, ANewerPackageIsInstalledAtTheNextStart) {
    serve("QKads-upd.ver", body("2\n"));
    serve("QKads-2.upd", redirect("moved"));
    serve("moved", body(pack(_update)));

    start();
    EXPECT_EQ(logged("at 1, updating to 2"), 1);
    EXPECT_TRUE(readTree("QKads") == _shipped);
    EXPECT_EQ(readDocument("QKads.tmp"), std::nullopt);

    start();
    EXPECT_TRUE(readTree("QKads") == _update);
    EXPECT_EQ(logged("2 >= 2"), 1);
    EXPECT_EQ(readDocument(UPDATE_FILE), std::nullopt);
}

TEST_F(Download, OnlyAWholeShortAnswerThatStartsWithANumberIsAVersion) {
    const Answer useless[] = {body("404 Not Found", 404),
                              body(""),
                              body("0"),
                              body(" 2"),
                              body("+2"),
                              body("4294967298"),
                              body("2" + std::string(1022, ' ')),
                              halfOf("2222", false),
                              redirect("QKads-upd.ver")};
    int polls = 0;
    for (const Answer& answer : useless) {
        serve("QKads-upd.ver", answer);
        start();
        EXPECT_EQ(logged("no avail"), ++polls);
        expectNothingDownloaded();
    }

    serve("QKads-upd.ver", body("12" + std::string(1020, 'x')));
    start();
    EXPECT_EQ(logged("updating to 12"), 1);
}

TEST_F(Download, AFailedPackageLeavesNoFile) {
    writeDocument("local.upd", pack(_update));

    // Each under a number of its own: a download that failed is not started again in the same run.
    int version = 1;
    for (const Answer& answer : {body(pack(_update), 500), body(""), halfOf(pack(_update), false),
                                 redirect("file://" + documentPath("local.upd"))}) {
        offer(++version, answer);
        start();
        expectNothingDownloaded();
    }

    offer(++version, body(pack(_update)));
    _host.files().failAt(rida::testing::FailingFiles::Step::Rename);
    start();
    expectNothingDownloaded();
    EXPECT_EQ(logged("updating to"), 5);
    EXPECT_EQ(logged("QKads.tmp: cannot be renamed to QKads.upd (" +
                     std::error_code(EIO, std::generic_category()).message() + "); not downloaded"),
              1);
    EXPECT_EQ(logged("QKads-2.upd: the server answered with status 500"), 1);
}

TEST_F(Download, ARefusedConnectionIsNoVersionAndNoServerIsNoPoll) {
    QKsetCatalogueServer("");
    start();
    EXPECT_EQ(logged("Looking"), 0);

    QKsetCatalogueServer("http://127.0.0.1:1");
    start();
    EXPECT_EQ(logged("no avail"), 1);
    expectNothingDownloaded();
}

TEST_F(Download, ARedirectLeadsNowhereButToTheNamedServer) {
    const Stranger versions("2");
    const Stranger packages(pack(_update));

    serve("QKads-upd.ver", redirect(versions.url()));
    start();
    EXPECT_EQ(logged("no avail"), 1);
    expectNothingDownloaded();

    serve("QKads-upd.ver", body("2"));
    serve("QKads-2.upd", redirect(packages.url()));
    start();
    expectNothingDownloaded();

    // A status line with two spaces, which curl still reads as a redirect.
    const rida::testing::RawServer loose("HTTP/1.1  302 Found\r\nLocation: " + versions.url() +
                                         "\r\nContent-Length: 0\r\n\r\n");
    QKsetCatalogueServer(loose.url());
    start();
    EXPECT_EQ(logged("no avail"), 2);
    expectNothingDownloaded();
    EXPECT_EQ(loose.requests(), 1);

    EXPECT_EQ(versions.requests() + packages.requests(), 0);
    EXPECT_EQ(logged("leaves the server"), 3);
}

TEST_F(Download, AServersBytesReachTheLogEscaped) {
    const rida::testing::RawServer hostile(
        "HTTP/1.1 302 Found\r\nLocation: http://a.example/\xC2\x9B;2J\x9B;31m\xC2\x9D;x\xC2\x9C\x7F\xFF\r\n"
        "Content-Length: 0\r\n\r\n");
    QKsetCatalogueServer(hostile.url());
    start();
    EXPECT_EQ(
        logged(R"(a redirect to http://a.example/\xc2\x9b;2J\x9b;31m\xc2\x9d;x\xc2\x9c\x7f\xff leaves)"), 1);
}

TEST_F(Download, APackageBeyondItsBoundIsStoppedAndLeavesNoFile) {
    // Packages of the bound and just beyond it: the filler brings a package to a whole number of words.
    const auto filled = [this](std::int64_t size) {
        Tree tree = _update;
        tree["filler"] = "";
        tree["filler"] = std::string(size - std::ssize(pack(tree)), 'f');
        return tree;
    };
    const Tree largest = filled(MAX_PACKAGE_BYTES);
    ASSERT_EQ(std::ssize(pack(largest)), MAX_PACKAGE_BYTES);

    // Under numbers above the catalogue's own, as a package beyond the bound is refused for good.
    offer(3, body(pack(filled(MAX_PACKAGE_BYTES + 4))));
    // 64 MiB without a length, unless the client hangs up first.
    rida::testing::FloodServer endless;
    endless.answer("/mobilecatalog/TOVA_ZVR_RIDA/QKads-upd.ver", "4");
    for (const std::string& server : {_address, endless.url()}) {
        QKsetCatalogueServer(server);
        const auto began = std::chrono::steady_clock::now();
        start();
        EXPECT_LT(std::chrono::steady_clock::now() - began, 10s);
        expectNothingDownloaded();
    }
    EXPECT_EQ(logged("larger than 16777216 bytes"), 2);
    EXPECT_LT(endless.sent(), 2 * MAX_PACKAGE_BYTES);

    QKsetCatalogueServer(_address);
    offer(2, body(pack(largest)));
    start();
    start();
    EXPECT_TRUE(readTree("QKads") == largest);
}

TEST_F(Download, APackageLeavesRoomForItsTreeAndTheSaves) {
    // Of many pieces, so that a package without a length is checked as it grows.
    Tree tree = _update;
    tree["filler"] = std::string(256 * 1024, 'f');
    const std::string package = pack(tree);
    const std::int64_t size = std::ssize(package);
    // The store may grow by a line while the package comes.
    constexpr std::int64_t SLACK = 1024;
    const std::int64_t needed = roomFor(size);
    // The package's file, and the most files and folders of a tree.
    constexpr std::int64_t INODES = 1 + MAX_PACKAGE_ENTRIES + 1 + SAVE_MARGIN_INODES;
    struct Case {
        Answer answer;
        std::int64_t free;
        bool fetched;
        std::optional<std::int64_t> inodes = std::nullopt;
    };
    const Case cases[] = {{body(package), needed - SLACK, false},
                          {chunked(package), SAVE_MARGIN_BYTES, false},
                          {chunked(package), SAVE_MARGIN_BYTES + size + size / 2, false},
                          {chunked(package), needed - SLACK, false},
                          {body(package), needed + SLACK, false, INODES - 1},
                          {chunked(package), needed + SLACK, false, INODES - 1},
                          {body(package), needed + SLACK, true, INODES},
                          {chunked(package), needed + SLACK, true}};

    int refusals = 0;
    int version = 1;
    for (const auto& [answer, free, fetched, inodes] : cases) {
        offer(++version, answer);
        setFree(free);
        _host.files().setFreeInodes(inodes);
        start();
        EXPECT_EQ(logged("not downloaded"), refusals += fetched ? 0 : 1) << free;
        if (!fetched) {
            expectNothingDownloaded();
            continue;
        }
        EXPECT_TRUE(readDocument(UPDATE_FILE) == package) << free;
        host::Files::remove(documentPath(UPDATE_FILE));
    }
}

/// Polls a server that offers this package as number 2, started here, as a child on a disk of its own must
/// start its own: a thread of the parent may hold a lock of the allocator when the child is forked.
void pollOwnServer(const std::string& package) {
    httplib::Server server;
    server.Get("/mobilecatalog/TOVA_ZVR_RIDA/QKads-upd.ver",
               [](const auto&, auto& response) { response.set_content("2", "text/plain"); });
    server.Get("/mobilecatalog/TOVA_ZVR_RIDA/QKads-2.upd", [&package](const auto&, auto& response) {
        response.set_content(package, "application/octet-stream");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::jthread listener([&server] { server.listen_after_bind(); });
    EXPECT_TRUE(eventually([&server] { return server.is_running(); }));
    DownloadThread("http://127.0.0.1:" + std::to_string(port), APP).threadMain({});
    server.stop();
}

using DiskDownload = CatalogueTest;

TEST_F(DiskDownload, OnARealDiskThePackageIsCountedInTheBlocksThatItTakes) {
    // A package that ends 100 bytes into a block, so that its last block is nearly all room that the disk
    // takes and its bytes do not count.
    Tree tree = catalogue(2, 7);
    tree["filler"] = "";
    const std::int64_t block = 4096;
    const std::int64_t tail = std::ssize(pack(tree)) % block;
    tree["filler"] = std::string((100 - tail + block) % block, 'f');
    const std::string package = pack(tree);
    ASSERT_EQ(std::ssize(package) % block, 100);

    // Free space as little as lets the package through, and a block less. What the package itself takes is
    // read from the disk; the most that its tree can take is the download's own worst case.
    for (const std::int64_t short_ : {std::int64_t{0}, block}) {
        const ChildReport report = onScratchDisk(
            {.kind = ScratchDisk::Kind::Tmpfs, .options = "size=16m", .bytes = 0, .blockSize = 0},
            _host.files().documentsFolder(), [&] {
                QKstorageInit();
                QKadsExpandFile();
                const std::string documents = _host.files().documentsFolder();
                const std::int64_t before = freeRoomOf(documents).bytes;
                writeDocument("same", package);
                const std::int64_t cost = before - freeRoomOf(documents).bytes;
                host::Files::remove(documentPath("same"));
                const std::int64_t room =
                    cost + mostTreeUse(std::ssize(package), block).bytes + SAVE_MARGIN_BYTES;
                // The disk's free space comes in blocks.
                leaveFree(documents + "/full", (room + block - 1) / block * block - short_);
                pollOwnServer(package);
                return std::vector<std::int64_t>{_host.files().diskSpace().blockSize,
                                                 readDocument(UPDATE_FILE) == package,
                                                 logged("would leave too little room")};
            });
        if (report.unmountable) GTEST_SKIP() << "no tmpfs can be mounted here: " << *report.unmountable;
        ASSERT_TRUE(report.ended);
        ASSERT_EQ(report.numbers[0], block);
        EXPECT_EQ(report.numbers[1], short_ == 0) << short_;
        EXPECT_EQ(report.numbers[2], short_ == 0 ? 0 : 1) << short_;
    }
}

TEST_F(Download, AnAnnouncedLengthIsHeldAgainstTheRoomBeforeTheBodyComes) {
    // Pieces with a pause between them, so that what the server sent shows when the client hung up.
    constexpr std::int64_t LENGTH = 1 << 20;
    constexpr std::int64_t PIECE = 64 * 1024;
    rida::testing::FloodServer server({.bytes = LENGTH, .piece = PIECE, .pause = 50ms, .sized = true});
    server.answer("/mobilecatalog/TOVA_ZVR_RIDA/QKads-upd.ver", "2");
    QKsetCatalogueServer(server.url());

    // Room for half of the package beyond the pieces so far, and the most that its tree could take: the
    // pieces would go on for most of the package before they asked for too much.
    setFree(roomFor(LENGTH) - LENGTH / 2);
    start();
    EXPECT_EQ(logged("1048576 bytes would leave too little room"), 1);
    // The pieces' own checks would have let three quarters of it through; a busy machine may let a few
    // pieces go before the hang-up shows.
    EXPECT_LT(server.sent(), LENGTH / 2);
    expectNothingDownloaded();

    QKadsShutDown();  // the next launch, as a failed download is not tried again in this one
    setFree(roomFor(LENGTH) + 1024);
    start();
    EXPECT_EQ(std::ssize(readDocument(UPDATE_FILE).value_or("")), LENGTH);
}

TEST_F(Download, AVersionThatFailedToInstallIsNotFetchedAgain) {
    Tree escaping = _update;
    escaping["../outside.txt"] = "out";
    std::string unsound = pack(_update);
    unsound[20] ^= 1;
    const Tree older = catalogue(1, 3);

    // Packages that do not leave the version that they were offered as, and the catalogue that they leave.
    const std::pair<std::string, Tree> refusals[] = {
        {unsound, _shipped}, {pack(escaping), _shipped}, {pack(older), older}, {pack(Tree{}), _shipped}};
    int offered = 1;
    for (const auto& [refused, left] : refusals) {
        const std::string version = std::to_string(++offered);
        serve("QKads-upd.ver", body(version));
        serve("QKads-" + version + ".upd", body(refused));
        for (int run = 0; run < 3; ++run) start();

        EXPECT_EQ(logged("updating to " + version), 1);
        EXPECT_EQ(logged(version + " was refused before"), 2);
        EXPECT_TRUE(readTree("QKads") == left) << version;
        EXPECT_EQ(readDocument("outside.txt"), std::nullopt);
        QKadsShutDown();  // the next launch, as no other package is fetched in this one
    }

    const Tree newer = catalogue(++offered, 7);
    serve("QKads-upd.ver", body(std::to_string(offered)));
    serve("QKads-" + std::to_string(offered) + ".upd", body(pack(newer)));
    start();
    start();
    EXPECT_TRUE(readTree("QKads") == newer);
}

TEST_F(Download, AFailedDownloadIsNotStartedAgainInTheRun) {
    Tree tree = _update;
    tree["filler"] = std::string(256 * 1024, 'f');
    const std::string package = pack(tree);
    // 64 MiB without a length, unless the client hangs up first.
    rida::testing::FloodServer endless;
    endless.answer("/mobilecatalog/TOVA_ZVR_RIDA/QKads-upd.ver", "2");
    struct Case {
        std::string server;
        Answer answer;  ///< of our own server, which offers the number
        std::int64_t free;
        bool refusedForGood;
    };
    // Beyond the bound without a length, cut short, and stopped at the margin.
    const Case cases[] = {{endless.url(), nullptr, 1LL << 30, true},
                          {_address, halfOf(package, false), 1LL << 30, false},
                          {_address, chunked(package), SAVE_MARGIN_BYTES + std::ssize(package), false}};

    int version = 1;
    for (const auto& [server, answer, free, refusedForGood] : cases) {
        const std::string number = std::to_string(++version);
        QKsetCatalogueServer(server);
        if (answer) offer(version, answer);
        setFree(free);
        for (int run = 0; run < 3; ++run) start();
        EXPECT_EQ(logged("updating to " + number), 1);
        EXPECT_EQ(
            logged(number + (refusedForGood ? " was refused before" : " failed to download in this run")), 2);

        // The next run tries again what may have been passing trouble.
        QKadsShutDown();
        start();
        EXPECT_EQ(logged("updating to " + number), refusedForGood ? 1 : 2);
        expectNothingDownloaded();
    }
    EXPECT_LT(endless.sent(), 2 * MAX_PACKAGE_BYTES);
}

TEST_F(Download, EveryRefusedVersionIsRememberedAndOneBrokenPackageALaunchIsFetched) {
    // A store that held one refused number, and a server that offers three broken packages and that number in
    // turn.
    writeDocument("QKprops", "refusedVersion=4\n");
    std::string unsound = pack(_update);
    unsound[20] ^= 1;
    const auto polls = std::make_shared<std::atomic<int>>(0);
    serve("QKads-upd.ver",
          [polls](httplib::Response& response) { body(std::to_string(2 + (*polls)++ % 4))(response); });
    for (const int version : {2, 3, 4, 5}) serve("QKads-" + std::to_string(version) + ".upd", body(unsound));

    for (int launch = 0; launch < 3; ++launch) {
        const int fetched = logged("updating to");
        for (int run = 0; run < 4; ++run) start();
        EXPECT_EQ(logged("updating to") - fetched, 1) << launch;
        QKadsShutDown();
    }
    start();  // installs the last package fetched
    for (const int version : {2, 3, 4, 5}) EXPECT_TRUE(isRefused(version)) << version;
}

TEST_F(Download, ALeftOverTemporaryPackageIsRemovedAtTheNextStart) {
    QKadsExpandFile();  // the default package's tree, which takes room of its own
    const std::string package = pack(_update);
    const std::string leftover(2 * SAVE_MARGIN_BYTES, 'x');
    writeDocument(TEMPORARY_FILE, leftover);
    offer(2, body(package));
    // Room for the package only once what a killed download left is gone.
    setFree(roomFor(std::ssize(package)) + 1024 - std::ssize(leftover));

    start();
    EXPECT_EQ(logged("removed what an unfinished download left"), 1);
    EXPECT_TRUE(readDocument(UPDATE_FILE) == package);
    EXPECT_FALSE(readDocument(TEMPORARY_FILE));
}

TEST_F(Download, AFileThatCannotBeOpenedWrittenClosedOrRenamedSaysWhichAndWhyOnce) {
    namespace fs = std::filesystem;
    using Step = rida::testing::FailingFiles::Step;
    const std::string temporary = documentPath(TEMPORARY_FILE);
    const std::string waiting = documentPath(UPDATE_FILE);
    writeDocument("aside", "kept");
    const auto folder = [](const std::string& name) {
        return [name] { writeDocument(name + "/inside", "x"); };
    };
    const auto link = [temporary] { fs::create_symlink(documentPath("aside"), temporary); };
    // Nobody reads it, so an open that waited for a reader would hold the poll, and the exit, for good.
    const auto pipe = [temporary] { ::mkfifo(temporary.c_str(), 0600); };
    const auto failing = [this](Step step) { return [this, step] { _host.files().failAt(step); }; };
    const auto line = [temporary](const std::string& what, int error) {
        return temporary + ": cannot be " + what + " (" +
               std::error_code(error, std::generic_category()).message() + "); not downloaded";
    };
    struct Case {
        std::function<void()> obstacle;  ///< put in the way once the poll has begun
        std::string line;
        bool numbered = false;  ///< the file was whole and closed, so its number is kept before the rename
    };
    const Case cases[] = {{folder(TEMPORARY_FILE), line("opened for writing", EISDIR)},
                          {link, line("opened for writing", ELOOP)},
                          {pipe, line("opened for writing", ENXIO)},
                          {failing(Step::Create), line("opened for writing", EIO)},
                          {failing(Step::Write), line("written", EIO)},
                          {failing(Step::Close), line("closed", EIO)},
                          {folder(UPDATE_FILE), line("renamed to QKads.upd", EISDIR), true}};

    int version = 1;
    for (const auto& [obstacle, expected, numbered] : cases) {
        const Answer package = body(pack(_update));
        offer(++version, [obstacle, package](httplib::Response& response) {
            obstacle();
            package(response);
        });
        start();
        _host.files().failAt(Step::None);
        EXPECT_EQ(logged(expected), 1);
        EXPECT_EQ(logged("not downloaded"), version - 1);
        // Nothing of the download's own is left, and nothing was written through the link.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(temporary))) << expected;
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(waiting))) << expected;
        EXPECT_TRUE(readDocument("aside") == "kept") << expected;  // not the package
        EXPECT_EQ(QKstorageRead(UPDATE_VERSION).has_value(), numbered) << expected;
        fs::remove_all(temporary);
        fs::remove_all(waiting);

        start();
        EXPECT_TRUE(readTree("QKads") == _shipped) << expected;
        EXPECT_EQ(logged(std::to_string(version) + " failed to download in this run"), 1) << expected;
    }
}

TEST_F(Download, AStallHoldsUpNeitherAStartNorTheExit) {
    serve("QKads-upd.ver", body("2"));
    serve("QKads-2.upd", halfOf(pack(_update), true));
    QKadsInit(APP, 5, 228, QK_TOWARDS_PLUS_X);
    ASSERT_TRUE(eventually([] { return readDocument("QKads.tmp").has_value(); }));

    const auto began = std::chrono::steady_clock::now();
    QKadsInit(APP, 5, 228, QK_TOWARDS_PLUS_X);
    EXPECT_TRUE(QKisDownloading());
    EXPECT_TRUE(readDocument(TEMPORARY_FILE).has_value());  // the running poll's, not a leftover
    QKadsShutDown();
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
    EXPECT_EQ(logged("Looking"), 1);
    expectNothingDownloaded();
}

TEST_F(Download, AStalledOrDribblingTransferIsGivenUpAndSaysSoOnce) {
    serve("slow", halfOf("bytes", true));
    // A byte a second for a minute: never still for long, but never any faster.
    const rida::testing::FloodServer dribble({.bytes = 60, .piece = 1, .pause = 1s});
    struct Case {
        host::HttpRequest request;
        std::string_view error;
        std::string_view reason;
    };
    const Case cases[] = {
        {{.url = _address + "/mobilecatalog/TOVA_ZVR_RIDA/slow", .timeoutSeconds = 1},
         "timed out",
         "nothing moved for 1 s"},
        {{.url = dribble.url("/QKads-2.upd"), .lowSpeedSeconds = 1},
         "too slow",
         "under 1024 bytes a second for 1 s"},
    };
    for (const auto& [request, error, reason] : cases) {
        const auto began = std::chrono::steady_clock::now();
        EXPECT_EQ(host::performHttpRequest(request), error);
        EXPECT_LT(std::chrono::steady_clock::now() - began, 20s) << error;
        EXPECT_EQ(logged(request.url + ": " + std::string(reason)), 1) << error;
        EXPECT_EQ(logged(request.url), 1) << error;
    }
}

TEST_F(Download, APollGivesUpOnAPackageThatDribbles) {
    QKsetCatalogueServer("");
    start();
    // The version comes at once, and then the package a byte a second.
    rida::testing::FloodServer dribble({.bytes = 30, .piece = 1, .pause = 1s});
    dribble.answer("/mobilecatalog/TOVA_ZVR_RIDA/QKads-upd.ver", "2");

    const auto began = std::chrono::steady_clock::now();
    DownloadThread(dribble.url(), APP, 1).threadMain({});
    EXPECT_LT(std::chrono::steady_clock::now() - began, 20s);
    EXPECT_EQ(logged("updating to 2"), 1);
    EXPECT_EQ(logged("QKads-2.upd: under 1024 bytes a second for 1 s"), 1);
    expectNothingDownloaded();
}

TEST_F(Download, EachFailedPollSaysWhyOnce) {
    const rida::testing::RawServer broken("HTTP/1.1 2OO OK\r\nContent-Length: 1\r\n\r\n2");
    struct Case {
        Answer answer;
        std::string server;
        std::string reason;
    };
    const Case cases[] = {
        {redirect("QKads-upd.ver"), _address, "more than 5 redirects"},
        {body("2", 404), _address, "the server answered with status 404"},
        {body("2" + std::string(1022, ' ')), _address, "the answer is longer than 1022 bytes"},
        {body("2"), broken.url(), "Unsupported"},
        {body("2"), "http://127.0.0.1:1", "Couldn't connect"},
    };
    for (const auto& [answer, server, reason] : cases) {
        serve("QKads-upd.ver", answer);
        QKsetCatalogueServer(server);
        const std::size_t before = _host.log().lines().size();
        start();

        // From the poll on: the first start also reads the catalogue that it shipped with.
        const std::vector<std::string> lines = _host.log().lines();
        const std::string url = server + "/mobilecatalog/TOVA_ZVR_RIDA/QKads-upd.ver";
        const auto poll = std::ranges::find(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                                            "Looking...: " + url);
        EXPECT_THAT(std::vector(poll, lines.end()),
                    ::testing::ElementsAre(
                        "Looking...: " + url,
                        ::testing::AllOf(::testing::StartsWith(url + ": "), ::testing::HasSubstr(reason)),
                        "no avail"));
        expectNothingDownloaded();
    }
}

TEST_F(Download, TheHeadGivesTheLengthAsCurlReadsItAndTooLongAnAnswerIsRefusedUnread) {
    using Length = std::optional<std::int64_t>;
    struct Case {
        std::string head;
        std::optional<Length> given;  ///< to the head's callback; none when it is not called
    };
    const Case cases[] = {
        {"Content-Length: 5", Length(5)},
        {"Content-Length: +5", Length(5)},
        {"Transfer-Encoding: chunked", Length()},
        {"Content-Length: -5", std::nullopt},  // curl fails the answer
    };
    for (const auto& [head, expected] : cases) {
        const bool chunked = head.starts_with("Transfer");
        const rida::testing::RawServer server("HTTP/1.1 200 OK\r\n" + head + "\r\n\r\n" +
                                              (chunked ? "5\r\nhello\r\n0\r\n\r\n" : "hello"));
        std::optional<Length> given;
        std::string taken;
        const std::optional<std::string> error =
            host::performHttpRequest({.url = server.url("/"),
                                      .onHead =
                                          [&](int, const host::HttpHeaders&, Length length) {
                                              given = length;
                                              return true;
                                          },
                                      .onData =
                                          [&](std::span<const char> data) {
                                              taken.append(data.begin(), data.end());
                                              return true;
                                          }});
        EXPECT_EQ(given, expected) << head;
        EXPECT_EQ(error.has_value(), !expected) << head;
        EXPECT_EQ(taken, expected ? "hello" : "") << head;
    }
    EXPECT_EQ(logged("Invalid Content-Length"), 1);

    const rida::testing::RawServer oversized("HTTP/1.1 200 OK\r\nContent-Length: 20000000\r\n\r\nhello");
    bool handed = false;
    const auto hand = [&](auto&&...) { return handed = true; };
    EXPECT_EQ(host::performHttpRequest({.url = oversized.url("/"), .onHead = hand, .onData = hand}),
              host::ANSWER_TOO_LARGE);
    EXPECT_FALSE(handed);
    EXPECT_EQ(logged("larger than 65536 bytes"), 1);
}

TEST_F(Download, StartsThatRaceTheDownloadAlwaysFindAWholeCatalogue) {
    // Every poll is offered a newer version, so that every poll downloads.
    static constexpr int NEWEST = 40;
    const auto offered = std::make_shared<std::atomic<int>>(1);
    serve("QKads-upd.ver", [offered](httplib::Response& response) {
        body(std::to_string(std::min(++*offered, NEWEST)))(response);
    });
    for (int version = 2; version <= NEWEST; ++version) {
        serve("QKads-" + std::to_string(version) + ".upd", body(pack(catalogue(version, 7))));
    }

    EXPECT_TRUE(eventually([this] {
        QKadsInit(APP, 5, 228, QK_TOWARDS_PLUS_X);
        QKadsTick();
        const Tree installed = readTree("QKads");
        const std::string info = installed.contains("info.txt") ? installed.at("info.txt") : "";
        const int version = info.starts_with("version=") ? leadingNumber(info.substr(8)) : 0;
        EXPECT_TRUE(installed == _shipped || (version > 1 && installed == catalogue(version, 7))) << version;
        return logged("Update file is OK") >= 10;
    }));
    QKadsShutDown();
    EXPECT_EQ(logged("Update file exists"), logged("Update file is OK"));
    EXPECT_EQ(logged("did not install") + logged("installed version"), 0);
}

}  // namespace
}  // namespace qkads::test
