#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <thread>

#include "com/halvora/platform/runtime/TallyLib/Networking/TallyConnectionDelegate.h"
#include "com/halvora/platform/runtime/TallyLib/Networking/TallyHTTPClient.h"
#include "shell/Application.h"
#include "tests/analytics/AnalyticsTest.h"
#include "tests/support/FloodServer.h"
#include "tests/support/RawServer.h"

namespace rida::testing {
namespace {

using namespace std::literals;
using ::testing::EndsWith;

constexpr const char* REFUSING_URL = "http://127.0.0.1:1/report";

/// A server on loopback that keeps the reports it gets, and can hold back its answers.
class Collector {
public:
    Collector() {
        _server.Post("/report", [this](const auto& request, auto& response) { collect(request, response); });
        _server.Post("/astray", [](const auto&, auto& response) { response.set_redirect(REFUSING_URL); });
        _server.Post("/redirect", [this](const auto&, auto& response) {
            const std::lock_guard lock(_mutex);
            response.set_redirect(_redirect.first, _redirect.second);
        });
        _server.Get("/moved", [](const auto&, auto& response) { response.set_redirect("/echo"); });
        _server.Get("/echo", [](const auto& request, auto& response) {
            response.set_content(request.get_header_value("Word"), "text/plain");
        });

        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        TallyHTTPClient::get(url("/echo"));  // only a running server can be stopped
    }

    ~Collector() {
        answerWith(200);
        _server.stop();
    }

    std::string url(const char* path = "/report") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    /// With no status, requests wait until there is one.
    void answerWith(std::optional<int> status) {
        const std::lock_guard lock(_mutex);
        _status = status;
        _changed.notify_all();
    }

    /// Where "/redirect" sends its requests, with which status.
    void redirectTo(std::string url, int status) {
        const std::lock_guard lock(_mutex);
        _redirect = {std::move(url), status};
    }

    std::size_t reportCount() {
        const std::lock_guard lock(_mutex);
        return _reports.size();
    }

    /// Waits for the report with this index; empty if it does not come.
    std::string report(std::size_t index) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 30s, [&] { return _reports.size() > index; }) ? _reports[index] : "";
    }

private:
    void collect(const httplib::Request& request, httplib::Response& response) {
        EXPECT_EQ(request.get_header_value("Content-Type"), "application/octet-stream");
        std::unique_lock lock(_mutex);
        _reports.push_back(request.body);
        _changed.notify_all();
        _changed.wait(lock, [this] { return _status.has_value(); });
        response.status = *_status;
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<int> _status = 200;
    std::vector<std::string> _reports;
    std::pair<std::string, int> _redirect = {REFUSING_URL, 302};
    httplib::Server _server;
    int _port = 0;
    std::jthread _thread;
};

class UploadTest : public AnalyticsTest {
protected:
    /// Leaves one stored session, and then sets the server.
    UploadTest() {
        launch();
        TallyAPI::logEvent("earlier");
        terminate();
        TallyAPI::setServerURL(_collector.url());
    }

    /// How a report of the sessions stored now would end.
    static std::string storedBlocks() {
        Bytes blocks{0, static_cast<char>(storedCount())};
        for (const TallySession& session : TallySession::savedSessions()) {
            std::ranges::copy(session.data(), std::back_inserter(blocks));
        }
        return {blocks.begin(), blocks.end()};
    }

    Collector _collector;
};

TEST_F(UploadTest, TheNextRunPostsTheStoredSessionsAndOnlySuccessRemovesThem) {
    const std::vector<TallySession> stored = TallySession::savedSessions();
    const std::string blocks = storedBlocks();
    std::size_t index = 0;
    for (const auto& [status, left] : {std::pair{200, 0U}, {399, 0U}, {400, 1U}, {500, 1U}}) {
        TallySession::setSavedSessions(stored);
        _collector.answerWith(status);
        launch();
        EXPECT_THAT(_collector.report(index++), EndsWith(blocks));
        EXPECT_EQ(storedCount(), left) << status;
        terminate();
    }
}

TEST_F(UploadTest, WithoutAnAnswerTheSessionsStayAndTheLogSaysWhyOnce) {
    std::size_t stored = 1;
    for (const auto& [url, reason] : {std::pair{std::string(REFUSING_URL), "Couldn't connect"},
                                      {_collector.url("/astray"), "leaves the server"},
                                      {"no URL"s, "not an http or https address"},
                                      {"file:///dev/null"s, "not an http or https address"}}) {
        TallyAPI::setServerURL(url);
        const std::size_t before = _host.log().lines().size();
        launch();
        EXPECT_EQ(storedCount(), stored++) << url;
        terminate();

        const std::vector<std::string> lines = _host.log().lines();
        ASSERT_EQ(lines.size(), before + 1) << url;
        EXPECT_THAT(lines.back(), ::testing::StartsWith(url + ": ")) << url;
        EXPECT_THAT(lines.back(), ::testing::HasSubstr(reason)) << url;
    }
}

TEST_F(UploadTest, AReportFollowsARedirectOnlyOnItsOwnServer) {
    Collector stranger;
    // A status line with two spaces, which curl still reads as a redirect.
    const RawServer loose("HTTP/1.1  307 Temporary Redirect\r\nLocation: " + stranger.url() +
                          "\r\nContent-Length: 0\r\n\r\n");
    const std::vector<TallySession> stored = TallySession::savedSessions();
    for (const auto& [server, status] : {std::pair{_collector.url("/redirect"), 307},
                                         {_collector.url("/redirect"), 308},
                                         {loose.url("/report"), 307}}) {
        TallySession::setSavedSessions(stored);
        TallyAPI::setServerURL(server);
        _collector.redirectTo(stranger.url(), status);
        launch();
        EXPECT_EQ(storedCount(), 1U) << server << " " << status;
        terminate();
    }
    EXPECT_EQ(loose.requests(), 1);
    EXPECT_EQ(stranger.reportCount(), 0U);
    EXPECT_EQ(_host.log().count("leaves the server"), 3);

    TallySession::setSavedSessions(stored);
    TallyAPI::setServerURL(_collector.url("/redirect"));
    _collector.redirectTo("/report", 308);
    launch();
    EXPECT_EQ(_collector.reportCount(), 1U);
    EXPECT_EQ(storedCount(), 0U);
}

TEST_F(UploadTest, ASilentServerTimesOutAndTheSessionsStay) {
    _collector.answerWith(std::nullopt);
    launch();
    EXPECT_EQ(storedCount(), 1U);
}

TEST_F(UploadTest, ARunThatDiedIsPostedByTheNext) {
    launch();
    TallyAPI::logEvent("last words");
    const Bytes block = TallySession::currentSession()->data();

    launch();
    EXPECT_THAT(_collector.report(1), EndsWith("\0\1"s + std::string(block.begin(), block.end())));
}

TEST_F(UploadTest, ASessionThatEndsDuringTheUploadIsKept) {
    _collector.answerWith(std::nullopt);
    TallyAPI::startSession(KEY);
    TallyAPI::setUserID("meanwhile");
    _collector.report(0);
    TallyAPI::endSession();
    _collector.answerWith(200);
    TallyAPI::awaitUpload();

    ASSERT_EQ(storedCount(), 1U);
    EXPECT_EQ(TallySession::savedSessions()[0].userID(), "meanwhile");
}

TEST_F(UploadTest, ExitDoesNotWaitForTheServer) {
    _collector.answerWith(std::nullopt);
    TallyAPI::startSession(KEY);
    _collector.report(0);

    const host::SystemClock clock;
    const host::Microseconds before = clock.now();
    terminate();
    EXPECT_LT(clock.now() - before, 10 * host::SECOND);
    EXPECT_EQ(storedCount(), 2U);
}

TEST_F(UploadTest, AReportAtCloseLeavesTheSessionsStored) {
    launch();
    TallyAPI::setSessionReportsOnCloseEnabled(true);
    terminate();
    EXPECT_EQ(storedCount(), 1U);
    EXPECT_THAT(_collector.report(1), EndsWith(storedBlocks()));
}

TEST_F(UploadTest, AnUnwritableFolderStopsNeitherSessionNorReport) {
    _host.files().failAt(FailingFiles::Step::Create);
    launch();
    EXPECT_NE(TallySession::currentSession(), nullptr);
    EXPECT_THAT(_collector.report(0), EndsWith(storedBlocks()));
}

struct IdleMIDlet : javax::microedition::midlet::MIDlet {
    void startApp() override {}
    void pauseApp() override {}
    void destroyApp(bool /*unconditional*/) override {}
};

TEST_F(UploadTest, TheApplicationReportsOnlyToAServerThatItsSettingsName) {
    const auto runWithServer = [this](const std::string& server) {
        _host.addText("rida.cfg", "Analytics-Key: KEY\nAnalytics-Server: " + server);
        shell::Application application({.initialize = [] { return java::lang::makeReference<IdleMIDlet>(); },
                                        .finalize = [](const auto&) {},
                                        .currentView = [] { return 0; },
                                        .hasRaceEnded = [] { return false; },
                                        .isSuspended = [] { return false; }});
        application.applicationDidFinishLaunching();
        TallyAPI::awaitUpload();
    };

    runWithServer("");
    EXPECT_EQ(TallyAPI::serverURL(), "");
    EXPECT_EQ(storedCount(), 2U);

    const std::string blocks = storedBlocks();
    runWithServer(_collector.url(""));
    EXPECT_THAT(_collector.report(0), EndsWith(blocks));
    EXPECT_EQ(storedCount(), 1U);
}

TEST(HttpClientTest, GetFollowsRedirectsAndDescribesItsOutcome) {
    const Collector server;
    const TallyHTTPResponse found = TallyHTTPClient::get(server.url("/moved"), {{"Word", "kelp"}});
    EXPECT_EQ(found.description(), "status:200 error:(null) body:kelp");
    EXPECT_EQ(found.headers().value().at("Content-Type"), "text/plain");

    const TallyHTTPResponse lost = TallyHTTPClient::get("no URL");
    EXPECT_TRUE(lost.isError());
    EXPECT_FALSE(lost.headers());
    EXPECT_EQ(lost.description(), "status:0 error:not an http or https address body:(null)");
}

/// A loopback port whose connections the system accepts and nobody answers.
class MuteServer {
public:
    MuteServer() {
        sockaddr_in address{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t length = sizeof address;
        auto* name = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(::bind(_socket, name, length), 0);
        EXPECT_EQ(::listen(_socket, 1), 0);
        EXPECT_EQ(::getsockname(_socket, name, &length), 0);
        _port = ntohs(address.sin_port);
    }

    ~MuteServer() { ::close(_socket); }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/report"; }

private:
    int _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    int _port = 0;
};

TEST(HttpClientTest, NoServerHoldsARequestMuchLongerThanItsTimeOut) {
    const MuteServer mute;
    // A byte of its body every quarter second, for 15 s, so that a client without a limit of its own does not
    // wait for ever.
    const FloodServer trickle({.bytes = 60, .piece = 1, .pause = 250ms, .sized = true});
    for (const std::string& url : {mute.url(), trickle.url("/report")}) {
        const host::SystemClock clock;
        const host::Microseconds before = clock.now();

        const TallyHTTPResponse response = TallyHTTPClient::sendMethod("POST", url, "report"sv, {}, 1);

        EXPECT_EQ(response.error(), "timed out") << url;
        EXPECT_LT(clock.now() - before, 10 * host::SECOND) << url;
    }
}

TEST(HttpClientTest, AnAnswerWithoutEndIsCutAtItsBound) {
    const CapturedLog log;
    for (const Flood& flood : {Flood{}, Flood{.sized = true}, Flood{.status = 307, .location = "/unsized"}}) {
        const FloodServer server(flood);
        const host::SystemClock clock;
        const host::Microseconds before = clock.now();

        const TallyHTTPResponse response = TallyHTTPClient::post(server.url("/report"), "report"sv);

        EXPECT_EQ(response.error(), "answer too large") << flood.status;
        EXPECT_LE(response.body().value_or(Bytes()).size(), std::size_t{host::SMALL_ANSWER_BYTES});
        EXPECT_LT(server.sent(), flood.bytes / 2);
        EXPECT_LT(clock.now() - before, 10 * host::SECOND);
    }
    EXPECT_EQ(log.count("larger than 65536 bytes"), 3);
}

TEST_F(UploadTest, AReplyBeyondItsBoundLeavesTheSessionsStored) {
    // Whether or not the head gives the length, which decides whether a 200 was seen before the cut.
    const std::vector<TallySession> stored = TallySession::savedSessions();
    for (const bool sized : {false, true}) {
        const FloodServer server({.sized = sized});
        TallySession::setSavedSessions(stored);
        TallyAPI::setServerURL(server.url("/report"));
        launch();
        EXPECT_EQ(storedCount(), 1U) << sized;
        terminate();
    }
    EXPECT_EQ(_host.log().count("larger than 65536 bytes"), 2);
}

TEST(HttpClientTest, ARedirectKeepsAPostOnlyWith307And308) {
    Collector server;
    for (const int status : {301, 302, 303}) {
        server.redirectTo("/echo", status);
        const TallyHTTPResponse response =
            TallyHTTPClient::post(server.url("/redirect"), "report"sv, {{"Word", "kelp"}});
        EXPECT_EQ(response.description(), "status:200 error:(null) body:kelp") << status;
    }
    std::size_t reports = 0;
    for (const int status : {307, 308}) {
        server.redirectTo("/report", status);
        const TallyHTTPResponse response = TallyHTTPClient::post(
            server.url("/redirect"), "report"sv, {{"Content-Type", "application/octet-stream"}});
        EXPECT_EQ(response.statusCode(), 200) << status;
        EXPECT_EQ(server.report(reports++), "report") << status;
    }
}

TEST(HttpClientTest, OnlyTheSameSchemeHostAndPortAreTheSameServer) {
    for (const auto& [first, second, same] : {std::tuple{"http://h:8080/a", "http://h:8080/b?c", true},
                                              {"http://h/a", "HTTP://H:80/", true},
                                              {"https://h/a", "https://h:443/b", true},
                                              {"http://h:8080/a", "http://h:8081/a", false},
                                              {"http://h/a", "http://g/a", false},
                                              {"https://h/a", "http://h:443/a", false},
                                              {"https://h/a", "http://h/a", false},
                                              {"http://h/a", "http://user@g.h/a", false},
                                              {"http://h/a", "/a", false},
                                              {"http://h/a", "file:///a", false}}) {
        EXPECT_EQ(host::isSameServer(first, second), same) << first << " " << second;
    }
}

TEST(HttpClientTest, BuildsUrls) {
    const auto url = TallyHTTPClient::urlWithProtocol;
    EXPECT_EQ(url({}, "h", 80, "a/b", Value::Map{{"k", "v"}, {"n", 2}}), "http://h/a/b?k=v&n=2");
    EXPECT_EQ(url("https", "h", 8080, {}, "a=b"), "https://h:8080?a=b");
    EXPECT_EQ(url({}, "h", 0, "x", {}), "http://h/x");
    EXPECT_EQ(url({}, "h", 0, "a b", {}), std::nullopt);
}

TEST(HttpClientTest, TheListenerKeepsTheLastHeadAndTheWholeBody) {
    TallyConnectionDelegate listener;
    listener.didReceiveResponse({302, {}});
    listener.didReceiveData("a"sv);
    EXPECT_EQ(listener.willSendRequest({.url = "next"}, listener.response()).url, "next");
    listener.didReceiveResponse({401, {}});
    listener.didReceiveData("b"sv);
    EXPECT_EQ(listener.didReceiveAuthenticationChallenge({"proposed"}), "proposed");
    EXPECT_FALSE(listener.willCacheResponse(*listener.response()));
    EXPECT_FALSE(listener.isDone());

    listener.didCancelAuthenticationChallenge({});
    EXPECT_TRUE(listener.isDone());
    EXPECT_EQ(listener.response()->statusCode, 401);
    EXPECT_EQ(listener.body(), (Bytes{'a', 'b'}));
}

}  // namespace
}  // namespace rida::testing
