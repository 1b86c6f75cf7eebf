#include "javax/microedition/rms/RecordStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestHost.h"

namespace rida::testing {
namespace {

using namespace com::halvora::memory;
using javax::microedition::rms::RecordStore;
using java::lang::operator""_s;

class RecordStoreTest : public ::testing::Test {
protected:
    static Reference<RecordStore> open(bool create = false) {
        return RecordStore::openRecordStore("career"_s, create);
    }

    static bool put(RecordStore& store, int id, std::string_view text) {
        return store.setRecord(id, arrayFrom<char>(text), 0, static_cast<int>(text.size()));
    }

    static std::string get(const RecordStore& store, int id) {
        const auto buffer = makeArray<char>(64);
        return {buffer.begin(), static_cast<std::size_t>(store.getRecord(id, buffer, 0))};
    }

    TestHost host;
    std::string path = host.files().documentsFolder() + "/career.rs";
};

TEST_F(RecordStoreTest, KeepsRecordsInAPrivateFolder) {
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(open(true)->addRecord(arrayOf<char>({'x', 'o', 'n', 'e'}), 1, 3), 1);
    EXPECT_TRUE(put(*open(), 2, "two"));
    EXPECT_FALSE(put(*open(), 4, "gap"));

    EXPECT_EQ(open()->getNumRecords(), 2);
    EXPECT_EQ(get(*open(), 1), "one");
    EXPECT_EQ(open()->getRecord(2, makeArray<char>(2), 1), 3);
    EXPECT_EQ(open()->getRecord(3, makeArray<char>(2), 0), -1);
    EXPECT_EQ(std::filesystem::status(host.files().saveFolder()).permissions(),
              std::filesystem::perms::owner_all);
}

TEST_F(RecordStoreTest, AFailureAtAnyStepIsReportedAndKeepsTheOldRecord) {
    using Step = FailingFiles::Step;
    const auto store = open(true);
    ASSERT_TRUE(put(*store, 1, "old"));

    for (const Step step : {Step::Create, Step::Write, Step::Flush, Step::Close, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        host.files().failAt(step);
        EXPECT_FALSE(put(*store, 1, "brand new"));
        EXPECT_EQ(store->addRecord(makeArray<char>(1), 0, 1), -1);

        EXPECT_EQ(get(*store, 1), "old");
        EXPECT_EQ(get(*open(), 1), "old");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host.files().documentsFolder()), {}), 1);
    }
}

TEST_F(RecordStoreTest, AnyDamageIsNoticedAndTheFileIsKeptAside) {
    ASSERT_TRUE(put(*open(true), 1, "precious"));
    const std::vector<char> sound = *host::Files::read(path);

    std::vector<char> damaged;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        host.files().replace(path, std::span(sound).first(i));
        EXPECT_EQ(open(), nullptr) << "cut at " << i;

        damaged = sound;
        damaged[i] ^= 0x40;
        host.files().replace(path, damaged);
        EXPECT_EQ(open(), nullptr) << "changed at " << i;
    }

    EXPECT_EQ(open(true)->getNumRecords(), 0);
    EXPECT_EQ(host::Files::read(path + ".damaged"), damaged);
}

TEST_F(RecordStoreTest, IsNotCreatedOutsideItsFolderOrWithoutSpace) {
    EXPECT_EQ(RecordStore::openRecordStore("../career"_s, true), nullptr);
    host.files().setFreeSpace(0);
    EXPECT_EQ(open(true), nullptr);
}

}  // namespace
}  // namespace rida::testing
