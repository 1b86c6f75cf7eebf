#include "tests/fuzz/FuzzTargets.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "com/halvora/platform/runtime/TallyLib/TallySession.h"
#include "defaultpkg/StaticData.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/world/Level.h"
#include "javax/microedition/m3g/Loader.h"
#include "javax/microedition/rms/RecordStore.h"
#include "qkads/QKads/AdsFile.h"
#include "tests/m3g/Fixture.h"
#include "tests/support/TestHost.h"
#include "tools/drive/Driver.h"

namespace rida::testing {

struct Refusal {};

/// The linker puts this in place of `host::exitWith`, so that a refused input does not end the search.
[[noreturn]] void throwRefusal(const char* format, ...) asm(RIDA_EXIT_WRAPPER);

void throwRefusal(const char* /*format*/, ...) {
    throw Refusal();
}

namespace {

namespace fs = std::filesystem;
using com::halvora::platform::runtime::TallySession;
using Seeds = std::vector<std::string>;

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// Cheaper to make than a `TestHost`, since it draws nothing. One folder is both its bundle and its saves.
struct BareHost : host::HeadlessHost {
    explicit BareHost(const std::string& folder = "/dev/null")
        : HeadlessHost(std::make_unique<host::Files>(folder, folder), Renderer::Software) {}

    CapturedLog log;
};

Seeds sceneFiles() {
    return {TestFile::withEveryType().bytes()};
}

bool readSceneFile(const std::string& input) {
    const BareHost bare;
    const auto bytes = com::halvora::memory::arrayFrom<char>(std::span<const char>(input));
    return javax::microedition::m3g::Loader::load(bytes, 0, bytes.length()).length() > 0;
}

Seeds sceneRecords() {
    Fields section;
    for (const TestFile::Record& record : TestFile::withEveryType().records)
        section.u8(record.type).u32(record.fields.bytes.size()).raw(record.fields.bytes);
    return {section.bytes};
}

/// Puts the records behind a sound checksum, which a fuzzer would not find.
bool readSceneRecords(const std::string& input) {
    const std::string section = TestFile::section(0, input, static_cast<int>(input.size()));
    return readSceneFile(TestFile{.lastSection = section}.bytes());
}

Seeds recordStores() {
    return {Fields().u8(0, 0, 0, 2).u8(0, 0, 0, 6).raw("career").u8(0, 0, 0, 0).bytes};
}

/// The input is a store without its checksum.
bool readRecordStore(const std::string& input) {
    static const host::TemporaryFolder saves;
    const BareHost bare(saves.path());

    const uLong sum = crc32_z(0, reinterpret_cast<const Bytef*>(input.data()), input.size());
    writeFile(host::files().documentsFolder() + "/store.rs",
              Fields().raw(input).u8(sum >> 24, sum >> 16, sum >> 8, sum).bytes);

    const auto name = java::lang::String::fromUtf8("store");
    return javax::microedition::rms::RecordStore::openRecordStore(name, false) != nullptr;
}

Seeds updatePackages() {
    const std::string entries =
        Fields().u8(8).raw("info.txt").u32(3).raw("v=1").u8(3).raw("a/b").u32(0).bytes;
    return {Fields().raw("DQKA").u32(12 + entries.size(), 0).raw(entries).bytes};
}

/// Unpacks whatever the verdict, since anyone can make a sum come out right.
bool readUpdatePackage(const std::string& input) {
    const host::TemporaryFolder folder;
    const std::string package = folder.path() + "/package";
    writeFile(package, input);

    qkads::verifyUpdate(package);
    return qkads::unpackUpdate(package, folder.path() + "/data");
}

Seeds analyticsArchives() {
    const host::TemporaryFolder saves;
    const BareHost bare(saves.path());

    TallySession session("KEY", "1.0");
    session.setEventLoggingEnabled(true);
    session.recordEvent("race", TallySession::Parameters({{"track", 3}, {"medal", "gold"}}));
    session.recordError("id", "message", nullptr);
    TallySession::addToSavedSessions(session);

    const std::vector<char> bytes = host::Files::read(TallySession::sessionsFilePath()).value();
    return {std::string(bytes.data(), bytes.size())};
}

/// Goes on to the report that each stored session would be sent as.
bool readAnalyticsArchive(const std::string& input) {
    static const host::TemporaryFolder saves;
    const BareHost bare(saves.path());
    writeFile(TallySession::sessionsFilePath(), input);

    const std::vector<TallySession> sessions = TallySession::savedSessions();
    try {
        for (const TallySession& session : sessions) session.data();
        return !sessions.empty();
    } catch (const com::halvora::platform::runtime::Exception&) {
        return false;
    }
}

/// The first record, after its 16-bit length.
Seeds levels() {
    const std::vector<char> bytes = host::Files::read(RIDA_BUNDLE_DIR "/levels").value();
    return {std::string(&bytes[2], (bytes[0] & 0xFF) << 8 | (bytes[1] & 0xFF))};
}

/// Runs the stages that read the record, and none of those that build its scene.
bool readLevel(const std::string& input) {
    constexpr int READING_STAGES = 7;

    static const host::TemporaryFolder bundle;
    const BareHost bare(bundle.path());
    writeFile(bundle.path() + "/levels", Fields().u8(input.size() >> 8, input.size()).raw(input).bytes);

    bool taken = true;
    defaultpkg::StaticData::__clinit();
    try {
        for (int stage = 0; stage < READING_STAGES; ++stage) defaultpkg::Level::loadLevel();
    } catch (const Refusal&) {
        taken = false;
    }
    defaultpkg::StaticData::__clfinalize();
    return taken;
}

/// Those that the framework reads as it starts, and can do without: a damaged "dbgame" or "ridaen" stops the
/// game, as LoaderTest shows.
constexpr const char* RESOURCES[] = {"fnt", "outfits", "audio"};

Seeds resources() {
    Seeds seeds;
    for (const char* name : RESOURCES) {
        const std::vector<char> bytes = host::Files::read(fs::path(RIDA_BUNDLE_DIR) / name).value();
        seeds.push_back(Fields().u8(seeds.size()).raw({bytes.data(), bytes.size()}).bytes);
    }
    return seeds;
}

/// Starts the game with one resource replaced: the first byte says which, and the rest are its contents.
bool readResource(const std::string& input) {
    constexpr int MAX_TICKS = 200;

    if (input.empty()) return false;
    const char* const replaced = RESOURCES[(input[0] & 0xFF) % std::size(RESOURCES)];

    const host::TemporaryFolder folder;
    const fs::path bundle = folder.path();
    for (const fs::path& file : fs::directory_iterator(RIDA_BUNDLE_DIR)) {
        if (file.filename() != replaced) fs::create_symlink(file, bundle / file.filename());
    }
    writeFile(bundle / replaced, input.substr(1));

    const CapturedLog log;
    drive::Driver driver({.bundleFolder = bundle, .saveFolder = "", .renderer = Renderer::Software});
    RIDA_CHECK(driver.until(defaultpkg::CViews::SPLASH_SCREEN, MAX_TICKS));
    return log.count(": cut short") == 0 && log.count(": damaged") == 0;
}

constexpr FuzzTarget TARGETS[] = {
    {"scene-file", sceneFiles, readSceneFile},
    {"scene-records", sceneRecords, readSceneRecords},
    {"record-store", recordStores, readRecordStore},
    {"update-package", updatePackages, readUpdatePackage},
    {"analytics-archive", analyticsArchives, readAnalyticsArchive},
    {"level", levels, readLevel},
    {"resources", resources, readResource},
};

}  // namespace

std::span<const FuzzTarget> fuzzTargets() {
    return TARGETS;
}

}  // namespace rida::testing
