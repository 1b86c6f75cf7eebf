#include <climits>

#include "com/halvora/platform/host/Device.h"
#include "tests/analytics/AnalyticsTest.h"

namespace rida::testing {
namespace {

using SessionTest = AnalyticsTest;
using ReportTest = AnalyticsTest;
using namespace std::string_literals;

/// A field of the running session, as the next run would find it.
template <class Kind>
Kind onDisk(const char* key) {
    return readArchive(TallySession::currentSessionFilePath()).as<Value::Map>().at(key).as<Kind>();
}

Value::Map parameters(int count) {
    Value::Map map;
    for (int i = 0; i < count; ++i) map[std::to_string(i)] = i;
    return map;
}

std::string textOf(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST_F(SessionTest, RefusedEventsAreNeitherCountedNorLogged) {
    const std::pair<TallySession::Text, int> refused[] = {{"wide", 11}, {"", 0}, {std::nullopt, 0}};
    for (const auto& [name, count] : refused) {
        launch();
        TallyAPI::logEvent("fits", parameters(10));
        EXPECT_TRUE(onDisk<bool>("eventLogComplete"));

        TallyAPI::logEvent(name, parameters(count));
        EXPECT_FALSE(onDisk<bool>("eventLogComplete"));
        EXPECT_EQ(onDisk<Value::Map>("eventCounts"), (Value::Map{{"fits", 1}}));
        EXPECT_EQ(onDisk<Value::Array>("eventLog").size(), 1U);
    }
}

TEST_F(SessionTest, NamesLogAndErrorsStopAtTheirLimits) {
    launch();
    _host.files().failAt(FailingFiles::Step::Create);  // spares a thousand flushes
    for (int i = 0; i < 101; ++i) TallyAPI::logEvent(std::to_string(i));
    for (int i = 0; i < 901; ++i) TallyAPI::logEvent("0");
    _host.files().failAt(FailingFiles::Step::None);
    for (int i = 0; i < 11; ++i) TallyAPI::logError(std::to_string(i), std::nullopt, nullptr);

    EXPECT_EQ(onDisk<Value::Map>("eventCounts").size(), 100U);
    EXPECT_EQ(onDisk<Value::Map>("eventCounts").at("0"), Value(902));
    EXPECT_EQ(onDisk<Value::Array>("eventLog").size(), 1000U);
    EXPECT_EQ(onDisk<int>("totalErrorCount"), 11);
    EXPECT_EQ(onDisk<Value::Array>("errors").back(), Value(Value::Array{Date::now(), "9", "", "nil"}));
}

TEST_F(SessionTest, WithLoggingOffEventsAreOnlyCounted) {
    launch();
    TallyAPI::setEventLoggingEnabled(false);
    TallyAPI::logEvent("lap");
    EXPECT_EQ(onDisk<Value::Map>("eventCounts"), (Value::Map{{"lap", 1}}));
    EXPECT_TRUE(onDisk<Value::Array>("eventLog").empty());
    EXPECT_FALSE(onDisk<bool>("eventLogComplete"));
}

TEST_F(SessionTest, EndsOnceAndIgnoresLaterCalls) {
    launch();
    advance(30LL * 24 * 3600 * host::SECOND);
    terminate();
    TallyAPI::endSession();
    TallyAPI::logEvent("late");

    EXPECT_FALSE(host::Files::exists(TallySession::currentSessionFilePath()));
    const auto stored = TallySession::savedSessions();
    ASSERT_EQ(stored.size(), 1U);
    EXPECT_FALSE(stored[0].crashed());
    EXPECT_EQ(stored[0].sessionLength(), INT_MAX);
}

TEST_F(SessionTest, ASessionThatCouldNotBeStoredIsPickedUpByTheNextRun) {
    launch();
    _host.files().failAt(FailingFiles::Step::Write);
    terminate();
    _host.files().failAt(FailingFiles::Step::None);

    launch();
    const auto stored = TallySession::savedSessions();
    ASSERT_EQ(stored.size(), 1U);
    EXPECT_TRUE(stored[0].crashed());
    EXPECT_EQ(stored[0].sessionLength(), -1);
}

TEST_F(SessionTest, EachKeyHasFilesOfItsOwn) {
    launch();
    terminate();
    TallyAPI::startSession("a");  // FNV-1a: 0xE40C292C
    EXPECT_THAT(TallySession::sessionsFilePath(),
                ::testing::EndsWith("/Library/tallyStored-468965076.archive"));
    EXPECT_EQ(storedCount(), 0U);
}

TEST_F(SessionTest, DamagedArchivesAreReplaced) {
    launch();
    for (const std::string& damage : {""s, "rubbish"s, "TALY\1\7\xFF\xFF\xFF\xFF"s, "TALY\1\1\1"s}) {
        _host.files().replace(TallySession::currentSessionFilePath(), damage);
        _host.files().replace(TallySession::sessionsFilePath(), damage);
        launch();
        terminate();
        EXPECT_EQ(storedCount(), 1U);
    }
}

TEST_F(SessionTest, ArchivesKeepEveryKindAndRefuseCutOrBottomlessFiles) {
    const std::string path = _host.files().libraryFolder() + "/archive";
    const Value root = Value::Array{Value(), true, -7, 0.1F, 0.1, "a\0b"s, Date{-5}, Value::Map{{"k", "v"}}};
    ASSERT_TRUE(writeArchive(path, root));
    EXPECT_EQ(readArchive(path), root);
    EXPECT_EQ(root.text(), "((null), 1, -7, 0.1, 0.1, a\0b, 0, {k = v})"s);

    const Bytes whole = *host::Files::read(path);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        _host.files().replace(path, {whole.data(), size});
        EXPECT_THROW(readArchive(path), Exception) << size;
    }

    std::string nested = "TALY\1";
    for (int i = 0; i < 100'000; ++i) nested += "\7\0\0\0\1"s;
    _host.files().replace(path, nested);
    EXPECT_THROW(readArchive(path), Exception);
}

TEST_F(ReportTest, MatchesBytesWorkedByHand) {
    setClock(-host::SECONDS_FROM_1970_TO_2001 * host::SECOND + 1'500'900);  // 1500.9 ms into 1970
    launch();
    const auto session = TallySession::currentSession();
    const Exception exception("E", "why");
    TallyAPI::setUserID("€");
    TallyAPI::logEvent("go");
    TallyAPI::logEvent("go", Value::Map{{"n", 12}});
    TallyAPI::logError("id", "m", &exception);
    session->setPageViewCount(3);
    advance(256 * host::MILLISECOND);
    TallySession::initialTimestamp();
    advance(256 * host::MILLISECOND);
    terminate();

    const auto counted = [](const std::string& text) {
        return "\0"s + static_cast<char>(text.size()) + text;
    };
    const std::string version = counted(host::applicationVersion());
    const std::string start = "\0\0\0\0\0\0\x05\xDC"s;

    std::string expected = "\0\6\0\2\0\x1B"s + "\0\0\0\0\0\0\x07\xDC"s + "\0\3KEY"s + version;
    expected += "\0\x2EMOBILE"s + host::deviceIdentifier() + "\0\0\0\0\0\0\x06\xDC"s + start;
    expected += "\0\2\0\x0E"s + "device.model.1" + counted(host::machineName());
    expected += "\0\x11"s + "device.os.version" + counted(host::systemVersion()) + "\0\1"s;
    expected += version + start + "\0\0\0\0\0\0\2\0"s + "\0\3\xE2\x82\xAC"s;  // length and user
    expected += "\1" + std::string(20, '\0') + "\0\0\0\3\0"s;                 // location and page views
    expected += "\0\1\0\2go\0\0\0\2"s;                                        // counts
    expected += "\0\2\0\2go\0\0\0\2go\0\1\0\1n\0\2"s + "12\1";                // log
    expected += "\0\0\0\1\0\1"s + start + "\0\2id\0\1m\0\6E: why"s;           // errors
    EXPECT_EQ(textOf(TallySession::dataForSessions(TallySession::savedSessions(), *session)), expected);
}

TEST_F(ReportTest, EncodesSignsFractionsAndAbsentTexts) {
    Bytes data;
    TallySession::appendLong(-1, data);
    TallySession::appendFloat(-2.5F, data);
    TallySession::appendDouble(1.5, data);
    TallySession::appendString(std::nullopt, data);
    EXPECT_EQ(textOf(data), std::string(8, '\xFF') + "\xC0\x20\0\0\x3F\xF8\0\0\0\0\0\0\0\0"s);
}

TEST_F(ReportTest, TextsAreCutAt255UnitsBetweenCharacters) {
    const std::tuple<int, const char*, std::size_t> cases[] = {
        {255, "", 255}, {256, "", 255}, {254, "€€", 257}, {253, "😀", 257}, {254, "😀", 254}, {1, "\xF0", 2}};
    for (const auto& [letters, tail, bytes] : cases) {
        EXPECT_EQ(TallySession::limitStringLength(std::string(letters, 'a') + tail).size(), bytes) << letters;
    }
}

TEST_F(ReportTest, LeavesOutMalformedSessionsAndThoseBeyondTheCount) {
    launch();
    const TallySession& current = *TallySession::currentSession();
    const std::size_t headerSize = TallySession::dataForSessions({}, current).size() - 2;
    const auto blocks = [&](const std::vector<TallySession>& sessions) {
        return textOf(TallySession::dataForSessions(sessions, current)).substr(headerSize);
    };

    const Value shortError = Value::Array{Date(), "id"};
    const TallySession malformed(Coder(Value::Map{{"errors", Value::Array(1, shortError)}}));
    EXPECT_EQ(blocks({malformed, current}), "\0\1"s + textOf(current.data()));

    const std::string many = blocks(std::vector(0x10001, current));
    EXPECT_EQ(many.substr(0, 2), "\xFF\xFF");
    EXPECT_EQ(many.size(), 2 + 0xFFFF * current.data().size());
}

TEST_F(ReportTest, TheDeviceIdentifierIsRandomAndKept) {
    const std::string first = host::deviceIdentifier();
    EXPECT_THAT(first, ::testing::MatchesRegex("[0-9a-f]{40}"));
    EXPECT_EQ(host::deviceIdentifier(), first);

    _host.files().replace(_host.files().libraryFolder() + "/deviceIdentifier", "damaged"s);
    EXPECT_THAT(host::deviceIdentifier(), ::testing::AllOf(::testing::SizeIs(40), ::testing::Ne(first)));

    EXPECT_GT(TallySession::deviceMemory(), 0);
    EXPECT_GE(TallySession::deviceCPUFrequency(), 0);
}

}  // namespace
}  // namespace rida::testing
