#include <csignal>
#include <filesystem>

#include "defaultpkg/constants/CCustomResources.h"
#include "defaultpkg/constants/CResourceGroups.h"
#include "javax/microedition/rms/RecordStore.h"
#include "tests/framework/FrameworkTest.h"

namespace rida::testing {
namespace {

using javax::microedition::rms::RecordStore;
using ::testing::UnorderedElementsAre;
using Task = CCustomResources;

constexpr const char* CAREER = "ridaridagf";
constexpr const char* OPTIONS = "ridagd";

class SaveTest : public FrameworkTest {
protected:
    SaveTest() { start(); }

    /// True when the load reports that its saves worked.
    bool run(int tasks) {
        load(1, tasks);
        return ViewHandler::_lastTrigger == CEvents::TRIGGER_LOADED;
    }

    bool save() { return run(Task::STORE_OPTIONS | Task::STORE_CAREER); }

    void restartAndRestore() {
        restart();
        EXPECT_TRUE(run(Task::RESTORE_OPTIONS | Task::RESTORE_CAREER));
    }

    static std::vector<char> recordOf(const char* name) {
        const auto buffer = makeArray<char>(200);
        const int length =
            RecordStore::openRecordStore(String::fromUtf8(name), false)->getRecord(1, buffer, 0);
        return {buffer.begin(), buffer.begin() + length};
    }

    static std::vector<std::string> filesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename());
        return names;
    }

    static void setRecord(const char* name, const std::vector<char>& bytes) {
        const auto store = RecordStore::openRecordStore(String::fromUtf8(name), false);
        ASSERT_TRUE(store->setRecord(1, arrayFrom<char>(bytes), 0, std::ssize(bytes)));
    }

    /// Cuts `name`'s record to `length` bytes, its checksum still sound, and gives its file as it is then.
    static std::vector<char> cutShort(const char* name, int length, const std::string& path) {
        std::vector<char> record = recordOf(name);
        record.resize(length);
        setRecord(name, record);
        return host::Files::read(path).value();
    }
};

TEST_F(SaveTest, EveryFieldOfTheCareerHasItsPlaceAndComesBack) {
    Career::cheatsUsed = true;
    Career::unlockedTracks = 0x01020304;
    Career::unlockedVehicles = 15;
    Career::playerMoney = -2;
    Career::playerShopUnlockLevel = 9;
    Career::trackMedals[23] = 3;
    Career::playerShopItems[26] = 1;
    Career::tutorialMessagesShown = 0x8001;
    Career::vehicleUpgrades[0] = 2;
    Career::playerGameEndScreensShown = 1;

    Bytes expected;
    expected.number(1, 1).number(4, 0x01020304).number(4, 15).number(4, -2).number(4, 9);
    expected.add(std::vector<char>(23)).number(1, 3).add(std::vector<char>(26)).number(1, 1);
    expected.number(4, 0x8001).number(4, 0x02000000).number(4, 1);

    ASSERT_TRUE(save());
    EXPECT_EQ(recordOf(CAREER), expected);

    restartAndRestore();
    ASSERT_TRUE(save());
    EXPECT_EQ(recordOf(CAREER), expected);
}

// No view of the game loads the map this way any more, since it saves instead; the hook still restores.
TEST_F(SaveTest, TheMapsRestoringLoadBringsBackTheSavedCareer) {
    Career::playerMoney = 7;
    ASSERT_TRUE(save());
    Career::playerMoney = 99;

    ViewHandler::_lastTrigger = CEvents::NONE;
    for (int ticks = 0; ticks < 200; ++ticks) {
        game().hook_tickLoadCareer();
        if (ViewHandler::_lastTrigger != CEvents::NONE) break;
        tick();
    }
    EXPECT_EQ(ViewHandler::_lastTrigger, CEvents::TRIGGER_LOADED);
    EXPECT_EQ(Career::playerMoney, 7);
    EXPECT_EQ(ResourceLoader::_resourceGroupsToLoadOld, CResourceGroups::LOAD_MAP);
}

TEST_F(SaveTest, LevelsComeBackAndOffOrSenselessOnesAsTheDefault) {
    SoundOptions::setMusicVolumeLevel(1);
    SoundOptions::setSoundEffectsOn(false);
    ASSERT_TRUE(save());
    EXPECT_THAT(recordOf(OPTIONS), ElementsAre(0, 0, 0, 1, 3, 0));

    for (const auto& [stored, level] : {std::pair<char, int>{1, 1}, {4, 4}, {0, 3}, {5, 3}, {-1, 3}}) {
        setRecord(OPTIONS, {0, 0, 0, stored, stored, stored});
        restartAndRestore();
        EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), level);
        EXPECT_EQ(SoundOptions::getAmbienceVolumeLevel(), level);
        EXPECT_EQ(SoundOptions::getSoundEffectVolumeLevel(), level);
    }

    SoundOptions::setMusicOn(false);
    run(Task::RESTORE_OPTIONS);
    EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), 0);
}

TEST_F(SaveTest, AFailedSaveIsReportedOnceAndKeepsTheLastGoodOne) {
    using enum FailingFiles::Step;
    Career::playerMoney = 100;
    ASSERT_TRUE(save());

    for (const auto step : {Create, Write, Flush, Close, Rename}) {
        Career::playerMoney = 200;
        _host.files().failAt(step);
        EXPECT_FALSE(save());
        EXPECT_EQ(Career::playerMoney, 200);
        EXPECT_TRUE(run(0));

        restartAndRestore();
        EXPECT_EQ(Career::playerMoney, 100);
    }
}

TEST_F(SaveTest, AKilledSaveLeavesTheOldCareerOrTheNewOneAndTheNextStartTidiesUp) {
    using enum FailingFiles::Step;
    constexpr int OLD = 100;
    constexpr int NEW = 200;
    const std::string folder = _host.files().documentsFolder();

    for (const auto& [step, money] :
         {std::pair{Create, OLD}, {Write, OLD}, {Flush, OLD}, {Close, OLD}, {Rename, NEW}}) {
        SCOPED_TRACE(static_cast<int>(step));
        Career::playerMoney = OLD;
        ASSERT_TRUE(save());

        Career::playerMoney = NEW;
        EXPECT_EXIT(
            {
                _host.files().killAfter(step);
                run(Task::STORE_CAREER);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(filesIn(folder).size(), money == OLD ? 3 : 2)
            << "a temporary file is left before the rename";

        restartAndRestore();
        EXPECT_EQ(Career::playerMoney, money);
        EXPECT_THAT(filesIn(folder),
                    UnorderedElementsAre(OPTIONS + std::string(".rs"), CAREER + std::string(".rs")));
    }
}

TEST_F(SaveTest, ASaveNeedsTheSpaceThatThePropertiesAskFor) {
    _host.files().setFreeSpace(1000);
    EXPECT_TRUE(save());
    _host.files().setFreeSpace(999);
    EXPECT_FALSE(save());

    for (const char* properties : {"", "MIDlet-Data-Size: plenty"}) {
        _host.addText("/rida.cfg", properties);
        restart();
        EXPECT_TRUE(save()) << properties;
    }
}

TEST_F(SaveTest, AShortRecordGivesANewCareerAndALongOneIsRead) {
    Career::playerMoney = 100;
    ASSERT_TRUE(save());
    const std::vector<char> whole = recordOf(CAREER);

    for (const auto& [length, money] :
         {std::pair{0, 1}, {79, 1}, {Resources::RESOURCE_BUFFER_SIZE + 1, 100}}) {
        Career::playerMoney = 100;
        ASSERT_TRUE(save()) << "each case needs a whole store to cut, and the last case's was moved aside";
        std::vector<char> record = whole;
        record.resize(length);
        setRecord(CAREER, record);

        Career::playerMoney = 7;
        run(Task::RESTORE_CAREER);
        EXPECT_EQ(Career::playerMoney, money) << length;
    }
}

// A store whose checksum holds but whose record is short is kept aside as a damaged one; the next save
// starts a new file and leaves the old one alone.
TEST_F(SaveTest, AShortRecordIsKeptAsideByteForByteAndTheNextSaveStartsAfresh) {
    const std::string folder = _host.files().documentsFolder() + "/";
    for (const auto& [name, length] : {std::pair{CAREER, 79}, {CAREER, 0}, {OPTIONS, 5}}) {
        SCOPED_TRACE(std::string(name) + " of " + std::to_string(length));
        const std::string path = folder + name + ".rs";
        Career::playerMoney = 100;
        SoundOptions::setMusicVolumeLevel(1);
        ASSERT_TRUE(save());
        const std::vector<char> shortFile = cutShort(name, length, path);

        const std::string aside = RecordStore::asideName(path);
        const int linesBefore = _host.log().count(path + ":");
        restartAndRestore();
        run(Task::RESTORE_OPTIONS | Task::RESTORE_CAREER);
        EXPECT_EQ(_host.log().count(path + ":"), linesBefore + 1);
        EXPECT_EQ(_host.log().count("kept as " + aside), 1);
        EXPECT_EQ(host::Files::read(aside), shortFile);
        EXPECT_FALSE(host::Files::exists(path));
        if (std::string_view(name) == CAREER)
            EXPECT_EQ(Career::playerMoney, 1);
        else
            EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), SoundOptions::DEFAULT_VOLUME_LEVEL);

        Career::playerMoney = 50;
        ASSERT_TRUE(save());
        restartAndRestore();
        EXPECT_EQ(Career::playerMoney, 50);
        EXPECT_EQ(host::Files::read(aside), shortFile);
    }
}

// When a short store cannot be moved as it is read, the game starts afresh all the same; the save that
// follows moves the store before it writes a new one, or fails, and never writes over it.
TEST_F(SaveTest, AShortRecordThatCouldNotBeMovedAsideIsMovedByTheNextSave) {
    using enum FailingFiles::Step;
    const std::string folder = _host.files().documentsFolder() + "/";
    for (const auto& [name, length] : {std::pair{CAREER, 79}, {OPTIONS, 5}}) {
        SCOPED_TRACE(name);
        const std::string path = folder + name + ".rs";
        Career::playerMoney = 100;
        SoundOptions::setMusicVolumeLevel(1);
        ASSERT_TRUE(save());
        const std::vector<char> shortFile = cutShort(name, length, path);
        const std::string aside = RecordStore::asideName(path);

        _host.files().failAt(Rename);
        for (int restore = 0; restore < 2; ++restore) {
            restartAndRestore();
            EXPECT_EQ(Career::playerMoney, std::string_view(name) == CAREER ? 1 : 100);
        }
        EXPECT_EQ(_host.log().count(path + ": record of " + std::to_string(length)), 1)
            << "the log names the store once, however often it fails to move";
        EXPECT_FALSE(save());
        EXPECT_EQ(host::Files::read(path), shortFile);
        EXPECT_FALSE(host::Files::exists(aside));

        _host.files().failAt(None);
        Career::playerMoney = 50;
        SoundOptions::setMusicVolumeLevel(2);
        ASSERT_TRUE(save());
        EXPECT_EQ(host::Files::read(aside), shortFile);
        restartAndRestore();
        EXPECT_EQ(Career::playerMoney, 50);
        EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), 2);
    }
}

TEST_F(SaveTest, ADamagedFileGivesANewCareerThatCanBeSaved) {
    Career::playerMoney = 100;
    ASSERT_TRUE(save());

    const std::string path = _host.files().documentsFolder() + "/" + CAREER + ".rs";
    std::vector<char> file = host::Files::read(path).value();
    file[file.size() / 2] ^= 1;
    ASSERT_TRUE(_host.files().replace(path, file));

    restartAndRestore();
    EXPECT_EQ(Career::playerMoney, 1);

    Career::playerMoney = 50;
    ASSERT_TRUE(save());
    restartAndRestore();
    EXPECT_EQ(Career::playerMoney, 50);
}

TEST_F(SaveTest, ResettingStoresANewCareerAndKeepsTheVolumes) {
    Career::playerMoney = 100;
    Career::trackMedals[0] = 3;
    SoundOptions::setMusicVolumeLevel(1);
    ASSERT_TRUE(save());

    EXPECT_TRUE(run(Task::RESET_GAME));
    restartAndRestore();
    EXPECT_EQ(Career::playerMoney, 1);
    EXPECT_EQ(Career::trackMedals[0], 0);
    EXPECT_EQ(SoundOptions::getMusicVolumeLevel(), 1);
}

}  // namespace
}  // namespace rida::testing
