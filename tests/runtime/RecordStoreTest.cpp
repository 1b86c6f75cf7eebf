#include "javax/microedition/rms/RecordStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <limits>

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

    // The next one takes the next free name, and the first stays as it was.
    const std::vector<char> cut(sound.begin(), sound.begin() + 3);
    host.files().replace(path, cut);
    EXPECT_EQ(open(true)->getNumRecords(), 0);
    EXPECT_EQ(host::Files::read(path + ".damaged2"), cut);
    EXPECT_EQ(host::Files::read(path + ".damaged"), damaged);
}

TEST_F(RecordStoreTest, WhatAKilledSaveLeftGoesWhenTheStoreIsOpened) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(put(*open(true), 1, "kept"));
    const auto temporaryOf = [this](const std::string& file, auto writer) {
        return host.files().documentsFolder() + "/" + file + "." + std::to_string(writer) + ".new";
    };
    const std::string dead = temporaryOf("career.rs", std::numeric_limits<pid_t>::max());
    const std::vector<std::string> kept = {temporaryOf("career.rs", ::getppid()),
                                           temporaryOf("career.rs", ::getpid()),
                                           temporaryOf("careers.rs", std::numeric_limits<pid_t>::max()),
                                           path + ".new",
                                           path + ".1x.new",
                                           path + ".damaged"};
    for (const std::string& file : kept) ASSERT_TRUE(host.files().replace(file, std::string_view("x")));

    for (const bool create : {false, true}) {
        ASSERT_TRUE(host.files().replace(dead, std::string_view("half a sa")));
        EXPECT_EQ(get(*open(create), 1), "kept");
        EXPECT_FALSE(fs::exists(dead));
        for (const std::string& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
    }

    const auto store = open();
    ASSERT_TRUE(host.files().replace(dead, std::string_view("half a sa")));
    host.files().failAt(FailingFiles::Step::Write);
    EXPECT_FALSE(put(*store, 1, "lost"));
    EXPECT_FALSE(fs::exists(dead)) << "a failed save tidies as well";
}

TEST_F(RecordStoreTest, IsNotCreatedOutsideItsFolderOrWithoutSpace) {
    EXPECT_EQ(RecordStore::openRecordStore("../career"_s, true), nullptr);
    host.files().setFreeSpace(0);
    EXPECT_EQ(open(true), nullptr);
}

}  // namespace
}  // namespace rida::testing
