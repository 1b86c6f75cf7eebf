#include "defaultpkg/constants/CCustomResources.h"
#include "tests/framework/FrameworkTest.h"

namespace rida::testing {
namespace {

using LoaderTest = FrameworkTest;

// The masks that need groups 1 and 2.
constexpr int FIRST = 1 << 1;
constexpr int SECOND = 1 << 2;

std::string textOf(int id) {
    const auto text = Strings::getString(id);
    return text ? text->toUtf8() : "(none)";
}

/// Steps done, and the total.
std::pair<int, int> progress() {
    return {ResourceLoader::progressBar[ResourceLoader::PROGRESS_DONE],
            ResourceLoader::progressBar[ResourceLoader::PROGRESS_TOTAL]};
}

TEST_F(LoaderTest, CellsAreSignedAtEveryWidthAndZeroOutsideTheTable) {
    const std::vector<std::vector<int>> rows = {{-1, 0, -32768, -70000, -123456789}, {127, 0, 255, 70000, 7}};
    const int table = _bundle.addGameTable({{1, 0, 2, 3, 4}, rows});
    start();
    EXPECT_EQ(Database::readDatabase(table, 0, 0), 0);

    load(FIRST);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(Database::readDatabase(table, row, column), rows[row][column]);
    }

    const int outside[][3] = {{table, 2, 0},  {table, -1, 2}, {table, 0, 5},
                              {table, 0, -1}, {99, 0, 0},     {-1, 0, 0}};
    for (const auto& [index, row, column] : outside) EXPECT_EQ(Database::readDatabase(index, row, column), 0);
}

TEST_F(LoaderTest, ALoadKeepsWhatItsMaskNeedsAndReleasesTheRest) {
    std::vector<int> tables;
    for (int group = 0; group < 3; ++group) {
        tables.push_back(_bundle.addGameTable({{1}, {{42}}, group}));
        _bundle.addString(200 * group + 1, "text " + std::to_string(group), group);
        _bundle.addSound(20 * group, {.group = group});
    }
    startWithResources();

    for (const int mask : {FIRST, SECOND, FIRST | SECOND}) {
        load(mask);
        EXPECT_EQ(progress().first, progress().second);
        for (int group = 0; group < 3; ++group) {
            const bool needed = group == 0 || (mask >> group & 1);
            EXPECT_EQ(Database::readDatabase(tables[group], 0, 0), needed ? 42 : 0);
            EXPECT_EQ(textOf(200 * group + 1), needed ? "text " + std::to_string(group) : "(none)");
            EXPECT_EQ(Sounds::getPlayer(20 * group) != nullptr, needed);
        }
    }

    const auto text = Strings::getString(1);
    const auto player = Sounds::getPlayer(0);
    EXPECT_EQ(load(FIRST), 17);  // a second
    EXPECT_EQ(Strings::getString(1).get(), text.get());
    EXPECT_EQ(Sounds::getPlayer(0), player);
    EXPECT_EQ(ViewHandler::_lastTrigger, CEvents::TRIGGER_LOADED);
}

TEST_F(LoaderTest, ALoadWaitsForSilenceAndThenHasItsCountsBack) {
    _bundle.addSound(0, {});
    _bundle.addString(0, "a", 2);
    _bundle.addString(1, "b", 2);
    startWithResources();
    load(FIRST);

    for (int i = 0; i < 2; ++i) ResourceLoader::tickLoader(SECOND);
    AudioControl::playSoundEffect(0);
    for (int i = 0; i < 3; ++i) ResourceLoader::tickLoader(SECOND);
    EXPECT_EQ(progress(), std::pair(0, 1));
    EXPECT_EQ(textOf(0), "(none)");

    load(SECOND);
    EXPECT_EQ(progress(), std::pair(3, 3));
}

TEST_F(LoaderTest, ALoadThatChangesHalfWayStartsOverWithItsNewTablesAndTasks) {
    const int table = _bundle.addGameTable({{1}, {{42}}, 2});
    _bundle.addString(5, "second", 2);
    startWithResources();

    for (int i = 0; i < 2; ++i) LoadingViews::tickLoadingWithAdditionalOutfits(FIRST, 0);
    _host.files().failAt(FailingFiles::Step::Rename);
    load(SECOND, CCustomResources::STORE_CAREER);

    EXPECT_EQ(Database::readDatabase(table, 0, 0), 42);
    EXPECT_EQ(textOf(5), "second");
    EXPECT_EQ(ViewHandler::_lastTrigger, CEvents::TRIGGER_SAVE_FAILED);
}

TEST_F(LoaderTest, ALevelTakesAsManyStepsAsItHasStages) {
    start();
    noted().levelStagesLeft = 13;
    load(FIRST, CCustomResources::LOAD_LEVEL);
    load(FIRST);
    EXPECT_EQ(noted().levelStagesLeft, 0);
}

TEST_F(LoaderTest, SenselessEntriesAreLeftOutAndTheOthersLoad) {
    _bundle.addString(10, "ten");
    _bundle.addString(5, "out of order");
    _bundle.addString(402, "no such id");
    _bundle.addString(401, "last");
    _bundle.addSound(0, {});
    _bundle.addSound(1, {.owner = 0});
    _bundle.addSound(2, {.owner = 30});
    _bundle.addSound(3, {.owner = 200});
    _bundle.addSound(4, {.fileType = AudioFile::FILE_OGG + 1});  // a kind of file that nothing plays
    startWithResources();
    load(FIRST);

    EXPECT_THAT((std::array{textOf(5), textOf(10), textOf(401)}), ElementsAre("(none)", "ten", "last"));
    for (int sound = 0; sound < 5; ++sound)
        EXPECT_EQ(Sounds::getPlayer(sound) != nullptr, sound < 2) << sound;
}

TEST_F(LoaderTest, ASoundIndexCutAnywhereIsNamedOnceAndTheLoadEnds) {
    _bundle.addSound(1, {});
    start();

    const std::string name = "/audio";
    const Bytes whole = _bundle.files().at(name);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        _host.addResource(name, std::span(whole).first(length));
        restart();
        Sounds::_loadAudioData();
        load(FIRST);
        EXPECT_EQ(Sounds::getPlayer(1), nullptr);
    }
    _host.addResource(name, whole);
    EXPECT_EQ(_host.log().count(name + ": cut short"), 1);
}

using LoaderDeathTest = LoaderTest;

TEST_F(LoaderDeathTest, TablesOrTextsCutAnywhereStopTheGameWithTheirName) {
    const int table = _bundle.addGameTable({{2}, {{1}, {2}}});
    _bundle.addString(1, "one");
    start();

    for (const std::string name : {"/dbgame", "/ridaen"}) {
        const Bytes whole = _bundle.files().at(name);
        for (std::size_t length = 0; length < whole.size(); ++length) {
            _host.addResource(name, std::span(whole).first(length));
            restart();
            const auto loadAll = [&] {
                Strings::_initStringSupport();
                load(FIRST);
            };
            EXPECT_EXIT(loadAll(), ::testing::ExitedWithCode(EXIT_FAILURE),
                        name + ": cut short; the game cannot start without it")
                << length;
        }
        _host.addResource(name, whole);
    }
    restart();
    Strings::_initStringSupport();
    load(FIRST);
    EXPECT_EQ(Database::readDatabase(table, 1, 0), 2);
    EXPECT_EQ(Strings::getString(1)->toUtf8(), "one");
}

}  // namespace
}  // namespace rida::testing
