// Property files, the store and the table of games.
#include "qkads/QKads/AdsData.h"
#include "qkads/QKads/Storage.h"
#include "tests/qkads/CatalogueTest.h"

namespace qkads::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using Step = rida::testing::FailingFiles::Step;
using Data = CatalogueTest;

std::vector<std::string> gamesOf(const std::string& entry) {
    writeDocument("QKads/app/info.txt", entry);
    const QKAdsData data("app");
    std::vector<std::string> games;
    for (int game = 0; game < data.gameCount(); ++game) games.emplace_back(data.getGameAppId(game));
    return games;
}

TEST_F(Data, LinesAreTrimmedAtTheirEndsOnlyAndSplitWhenLong) {
    writeDocument("file", "  a = b \r\n\nbare\nx=1=2\n" + std::string(1500, 'k') + "\n\xA0=last");
    std::vector<std::pair<std::string, std::string>> lines;
    const auto collect = [&](std::string_view key, std::string_view value) {
        lines.emplace_back(key, value);
    };

    EXPECT_FALSE(QKparsePropFile("absent", collect));
    EXPECT_TRUE(QKparsePropFile("file", collect));
    EXPECT_THAT(lines, ElementsAre(Pair("a ", " b"), Pair("", ""), Pair("bare", ""), Pair("x", "1=2"),
                                   Pair(std::string(1024, 'k'), ""), Pair(std::string(476, 'k'), ""),
                                   Pair("\xA0", "last")));
}

TEST_F(Data, TheStoreKeepsItsOrderAndIsWrittenOnlyAfterAChange) {
    const std::string longest(32, 'v');
    const std::string file = "a=1\n\na=2\nbig=" + longest + "v\nfits=" + longest;
    writeDocument("QKprops", file);
    ASSERT_TRUE(QKstorageInit());
    EXPECT_EQ(QKstorageRead("big"), std::nullopt);
    EXPECT_EQ(logged("Can not load property: too large [big, "), 1);

    QKstorageWrite("a", "1");
    QKstorageFlush();
    EXPECT_EQ(readDocument("QKprops"), file);

    QKstorageWrite("a", "3");
    QKstorageWrite("new", "4");
    QKstorageFlush();
    EXPECT_EQ(readDocument("QKprops"), "a=3\n=\na=2\nfits=" + longest + "\nnew=4\n");

    QKstorageWrite("a", "unflushed");
    QKstorageInit();
    EXPECT_EQ(QKstorageRead("a"), "3");
}

TEST_F(Data, AFailedFlushKeepsTheOldFileAndIsNotRepeated) {
    writeDocument("QKprops", "a=1\n");
    for (const Step step : {Step::Create, Step::Write, Step::Close, Step::Rename}) {
        QKstorageInit();
        QKstorageWrite("a", "2");
        _host.files().failAt(step);
        QKstorageFlush();
        _host.files().failAt(Step::None);
        QKstorageFlush();
        EXPECT_EQ(readDocument("QKprops"), "a=1\n");
    }
    EXPECT_EQ(logged("Unable to write to QKprops"), 4);
}

TEST_F(Data, GamesAreCountedUpToTheFirstGap) {
    EXPECT_EQ(QKAdsData("absent").gameCount(), 0);
    EXPECT_THAT(gamesOf("game1x=b\ngame0=old\ngame00=a\ngame3=d"), ElementsAre("a", "b"));
    EXPECT_THAT(gamesOf("gameA=a\ngame=a\ngame-0=a\nGame0=a"), ElementsAre());
    EXPECT_EQ(logged("Invalid"), 0);
}

TEST_F(Data, HostileKeysAndIdentifiersAreSkipped) {
    const std::string longest(100, 'g');
    EXPECT_THAT(gamesOf("game0=" + longest + "\ngame14=a\ngame4294967296=a\ngame99999999999999999999999=a\n" +
                        "game0=../x\ngame0=.\ngame0=..\ngame0=%n/%s\ngame0=g" + longest),
                ElementsAre(longest));
    EXPECT_EQ(logged("Invalid key"), 3);
    EXPECT_EQ(logged("Invalid value"), 5);
}

TEST_F(Data, ALinkIsCopiedOnlyWhenItFits) {
    writeDocument("QKads/g/info.txt", "url=first\nURL=no\nurl=12345");
    char link[6] = {};
    int size = 5;
    EXPECT_EQ(QKAdsData::getAppUrl("g", link, &size), 0);
    ASSERT_EQ(size, 6);
    EXPECT_EQ(QKAdsData::getAppUrl("g", link, &size), 1);
    EXPECT_STREQ(link, "12345");
    EXPECT_EQ(QKAdsData::getAppUrl("absent", link, &size), 0);
    EXPECT_EQ(size, 0);

    std::string url;
    Complaints complaints("QKads/g/info.txt");
    QKAdsData::urlCb(url, complaints, "url", std::string(1024, 'a'));
    QKAdsData::urlCb(url, complaints, "url", std::string(1025, 'b'));
    EXPECT_EQ(url, std::string(1024, 'a'));
    EXPECT_EQ(logged("Invalid url"), 1);
}

TEST_F(Data, AFileOfManyInvalidLinesLogsAFewOfEachKindAndCountsTheRest) {
    constexpr int LOGGED = Complaints::LOGGED_OF_EACH_KIND;
    const auto repeated = [](const std::string& line, int times) {
        std::string lines;
        for (int time = 0; time < times; ++time) lines += line;
        return lines;
    };
    const std::size_t before = _host.log().lines().size();
    const auto loggedLines = [&] { return _host.log().lines().size() - before; };

    EXPECT_THAT(gamesOf(repeated("game99=a\ngame1=a/b\n", 20'000) + "game0=a\n"), ElementsAre("a"));
    EXPECT_EQ(logged("Invalid key game99"), LOGGED);
    EXPECT_EQ(logged("Invalid value a/b"), LOGGED);
    EXPECT_EQ(logged("QKads/app/info.txt: skipped 19995 more with an invalid key"), 1);
    EXPECT_EQ(logged("QKads/app/info.txt: skipped 19995 more with an invalid value"), 1);
    EXPECT_EQ(loggedLines(), 2 * LOGGED + 2);

    // Read again, the file is counted afresh.
    gamesOf(repeated("game14=a\n", LOGGED + 1));
    EXPECT_EQ(logged("QKads/app/info.txt: skipped 1 more with an invalid key"), 1);
    EXPECT_EQ(loggedLines(), 3 * LOGGED + 3);

    // No line of a file holds a link too long, as the parser cuts lines before, but the links are counted
    // alike; as many as are logged one by one need no count.
    for (const int links : {LOGGED, LOGGED + 7}) {
        std::string url;
        Complaints complaints("QKads/g" + std::to_string(links) + "/info.txt");
        for (int link = 0; link < links; ++link)
            QKAdsData::urlCb(url, complaints, "url", std::string(1025, 'u'));
        complaints.logTheRest();
    }
    EXPECT_EQ(logged("Invalid url"), 2 * LOGGED);
    EXPECT_EQ(logged("QKads/g12/info.txt: skipped 7 more with an invalid url"), 1);
    EXPECT_EQ(loggedLines(), 5 * LOGGED + 4);
}

TEST_F(Data, AnInvalidValueReachesTheLogEscaped) {
    EXPECT_THAT(gamesOf("game0=a/\xC2\x9B;2J\x9D\x1B]0;x\x07\x7F"), ElementsAre());
    EXPECT_EQ(logged(R"(Invalid value a/\xc2\x9b;2J\x9d\x1b]0;x\x07\x7f)"), 1);
}

}  // namespace
}  // namespace qkads::test
