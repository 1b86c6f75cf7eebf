// Polls of a real server on the loopback interface.
#include <httplib.h>

#include <filesystem>
#include <thread>

#include "com/halvora/platform/host/Http.h"
#include "qkads/QKads/AdsFile.h"
#include "qkads/QKads/Downloader.h"
#include "qkads/QKads/QKads.h"
#include "qkads/QKads/Storage.h"
#include "tests/qkads/CatalogueTest.h"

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

    void expectNothingDownloaded() {
        EXPECT_EQ(readDocument(UPDATE_FILE), std::nullopt);
        EXPECT_EQ(readDocument("QKads.tmp"), std::nullopt);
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
    serve("QKads-upd.ver", body("2"));

    for (const Answer& answer : {body(pack(_update), 500), body(""), halfOf(pack(_update), false),
                                 redirect("file://" + documentPath("local.upd"))}) {
        serve("QKads-2.upd", answer);
        start();
        expectNothingDownloaded();
    }

    serve("QKads-2.upd", body(pack(_update)));
    _host.files().failAt(rida::testing::FailingFiles::Step::Rename);
    start();
    expectNothingDownloaded();
    EXPECT_EQ(logged("updating to 2"), 5);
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

TEST_F(Download, AStallHoldsUpNeitherAStartNorTheExit) {
    serve("QKads-upd.ver", body("2"));
    serve("QKads-2.upd", halfOf(pack(_update), true));
    QKadsInit(APP, 5, 228, QK_TOWARDS_PLUS_X);
    ASSERT_TRUE(eventually([] { return readDocument("QKads.tmp").has_value(); }));

    const auto began = std::chrono::steady_clock::now();
    QKadsInit(APP, 5, 228, QK_TOWARDS_PLUS_X);
    EXPECT_TRUE(QKisDownloading());
    QKadsShutDown();
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
    EXPECT_EQ(logged("Looking"), 1);
    expectNothingDownloaded();
}

TEST_F(Download, AStalledTransferIsGivenUp) {
    serve("slow", halfOf("bytes", true));
    EXPECT_EQ(host::performHttpRequest(
                  {.url = _address + "/mobilecatalog/TOVA_ZVR_RIDA/slow", .timeoutSeconds = 1}),
              "timed out");
}

TEST_F(Download, StartsThatRaceTheDownloadAlwaysFindAWholeCatalogue) {
    serve("QKads-upd.ver", body("3"));  // never reached, so that every poll downloads
    serve("QKads-3.upd", body(pack(_update)));

    EXPECT_TRUE(eventually([this] {
        QKadsInit(APP, 5, 228, QK_TOWARDS_PLUS_X);
        QKadsTick();
        const Tree installed = readTree("QKads");
        EXPECT_TRUE(installed == _shipped || installed == _update);
        return logged("Update file is OK") >= 10;
    }));
    QKadsShutDown();
    EXPECT_EQ(logged("Update file exists"), logged("Update file is OK"));
}

}  // namespace
}  // namespace qkads::test
