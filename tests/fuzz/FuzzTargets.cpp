#include "tests/fuzz/FuzzTargets.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "com/halvora/platform/runtime/TallyLib/TallySession.h"
#include "defaultpkg/AppZVRRida.h"
#include "defaultpkg/StaticData.h"
#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CResourceGroups.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/audio/Sounds.h"
#include "defaultpkg/framework/drawing/OutfitLoader.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/race/ComputerDrivers.h"
#include "defaultpkg/race/RaceProgress.h"
#include "defaultpkg/world/Level.h"
#include "javax/microedition/lcdui/GraphicsFlusher.h"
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
    const BareHost bare;  // whose tree layer the unpacking writes through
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

/// Every record of the bundle's levels, each after its 16-bit length.
Seeds levels() {
    const std::vector<char> bytes = host::Files::read(RIDA_BUNDLE_DIR "/levels").value();
    Seeds records;
    for (std::size_t at = 0; at + 2 <= bytes.size();) {
        const std::size_t length = (bytes[at] & 0xFF) << 8 | (bytes[at + 1] & 0xFF);
        records.emplace_back(&bytes[at + 2], std::min(length, bytes.size() - at - 2));
        at += 2 + length;
    }
    return records;
}

/// What a race asks of the record before its first tick: the first checkpoint line, where each car starts,
/// and the first node of the route that the computer's cars take.
void useLevel() {
    using defaultpkg::ComputerDrivers;
    defaultpkg::RaceProgress::checkpointLine(0);
    for (const std::int16_t start : defaultpkg::Level::s_startPoints)
        defaultpkg::Level::positionOf(start, false);

    const int route = ComputerDrivers::routeLength(0) > 0 ? 0 : 1;
    ComputerDrivers::nodePoint(route, ComputerDrivers::routeLength(route) - 1);
}

/// Runs the stages that read the record, and none of those that build its scene; then uses what they read.
bool readLevel(const std::string& input) {
    constexpr int READING_STAGES = 7;

    static const host::TemporaryFolder bundle;
    const BareHost bare(bundle.path());
    writeFile(bundle.path() + "/levels", Fields().u8(input.size() >> 8, input.size()).raw(input).bytes);

    bool taken = true;
    defaultpkg::StaticData::__clinit();
    try {
        for (int stage = 0; stage < READING_STAGES; ++stage) defaultpkg::Level::loadLevel();
        useLevel();
    } catch (const Refusal&) {
        taken = false;
    }
    defaultpkg::StaticData::__clfinalize();
    return taken;
}

/// Every reader of the framework's resources, with a game over a bundle folder that the input goes into.
namespace resource {

using namespace defaultpkg;
using javax::microedition::lcdui::Graphics;

constexpr int EVERY_GROUP = -1;

/// Enough for any table that the game has.
constexpr int MAX_COLUMNS = 16;

void readEveryCell() {
    for (int table = 0; table < CTables::COUNT * 2; ++table) {
        for (int row = 0; row < Database::getRowCount(table); ++row) {
            for (int column = 0; column < MAX_COLUMNS; ++column) Database::readDatabase(table, row, column);
        }
    }
}

void readTables() {
    Database::_initializeDatabase();
    Database::_loadDatabaseTables(EVERY_GROUP);
    readEveryCell();
}

void drawText(const Reference<Graphics>& graphics, const Reference<String>& text, int font) {
    TextMetrics::stringWidth(font, text);
    TextDrawing::drawString(font, graphics, text, 0, 0, 0);
}

/// Those of the first load, which has every font and most of the menus; all of them would take too long.
void loadImages() {
    ResourceLoader::_resourceGroupsToLoadOld = CResourceGroups::LOAD_BOOT;
    Outfits::_initOutfitSupport();
    if (OutfitLoader::_prepareOutfitResourceLoading() > 0) {
        while (!OutfitLoader::_loadNextImage()) {
        }
    }
}

void drawOutfits(const Reference<Graphics>& graphics) {
    for (int outfit = 0; outfit < COutfits::COUNT; ++outfit) Outfits::drawOutfit(graphics, outfit, 10, 10, 0);
}

void readOutfits(const Reference<Graphics>& graphics) {
    readTables();
    loadImages();
    drawOutfits(graphics);
}

/// Each font draws a string with the marks that the game's text has.
void readFonts(const Reference<Graphics>& graphics) {
    readTables();
    Fonts::_initFontSupport();
    loadImages();
    const auto text = String::fromUtf8("Rida 1:02.50 \u00E9\u00FC\u00DF\u00E7 !?");
    for (int font = 0; font < CFonts::COUNT; ++font) drawText(graphics, text, font);
}

/// Loads every item of one kind, a step at a time, as the loading views do over their ticks.
void loadEach(auto prepare, auto openStream, auto loadNext) {
    if (prepare() <= 0) return;
    do {
        openStream();
    } while (!loadNext());
}

void readStrings(const Reference<Graphics>& graphics) {
    readTables();
    Fonts::_initFontSupport();
    ResourceLoader::_resourceGroupsToLoadOld = EVERY_GROUP;
    Strings::_initStringSupport();
    loadEach(Strings::_prepareStringResourceLoading, Strings::_openStringDataStreamIfNeeded,
             Strings::_loadNextString);
    for (int id = 0; id < CStrings::COUNT; ++id) {
        if (const auto text = Strings::getString(id)) drawText(graphics, text, id % CFonts::COUNT);
    }
}

void readSounds(const Reference<Graphics>& /*graphics*/) {
    readTables();
    ResourceLoader::_resourceGroupsToLoadOld = EVERY_GROUP;
    Sounds::_loadAudioData();
    loadEach(Sounds::_prepareSoundResourceLoading, Sounds::_openSoundDataStreamIfNeeded,
             Sounds::_loadNextSound);
    for (int sound = 0; sound < CSounds::COUNT; ++sound) {
        if (const auto player = Sounds::getPlayer(sound)) player->play(false);
    }
}

/// One sound's file, which its player decodes.
template <int SOUND, int FILE_TYPE>
void readSoundFile(const Reference<Graphics>& /*graphics*/) {
    const auto file =
        makeReference<AudioFile>(SOUND, AudioFile::TYPE_EFFECT, FILE_TYPE, 0, false, false, SOUND, 0);
    makeReference<AudioPlayer>(file, nullptr)->play(false);
}

template <const char* NAME>
void readImage(const Reference<Graphics>& graphics) {
    graphics->drawImage(Resources::loadImage(String::fromUtf8(NAME)), 0, 0, 0);
}

void readProperties(const Reference<Graphics>& /*graphics*/) {
    for (const char* key : {"MIDlet-Data-Size", "MIDlet-Version", "Enable-Cheats"})
        game().getAppProperty(String::fromUtf8(key));
}

inline constexpr char SPLASH[] = "/splash-game.png";
inline constexpr char TRACK_TEXTURE[] = "/tracktexture-1.png";

struct Reader {
    const char* file;
    void (*read)(const Reference<Graphics>& graphics);
};

/// A sound and a picture of each kind of file stand for the others.
constexpr Reader READERS[] = {
    {"dbmeta", [](const Reference<Graphics>&) { readTables(); }},
    {"db", [](const Reference<Graphics>&) { readTables(); }},
    {"dbgame", [](const Reference<Graphics>&) { readTables(); }},
    {"ridaen", readStrings},
    {"fnt", readFonts},
    {"outfits", readOutfits},
    {"images", readOutfits},
    {"audio", readSounds},
    {"au3.wav", readSoundFile<CSounds::FIRE + 3, AudioFile::FILE_WAVE>},
    {"au29.ogg", readSoundFile<CSounds::MUSIC_MENU, AudioFile::FILE_OGG>},
    {"splash-game.png", readImage<SPLASH>},
    {"tracktexture-1.png", readImage<TRACK_TEXTURE>},
    {"rida.cfg", readProperties},
};

/// The bundle's files, linked into a folder of their own once, so that one of them can be replaced.
const fs::path& bundle() {
    static const host::TemporaryFolder folder;
    static const bool linked = [] {
        for (const fs::path& file : fs::directory_iterator(RIDA_BUNDLE_DIR))
            fs::create_symlink(file, fs::path(folder.path()) / file.filename());
        return true;
    }();
    static const fs::path path = (static_cast<void>(linked), fs::path(folder.path()));
    return path;
}

/// Puts the bundle's own file back when it goes.
class Replaced {
public:
    Replaced(const char* name, const std::string& bytes) : _path(bundle() / name) {
        fs::remove(_path);
        writeFile(_path, bytes);
    }
    ~Replaced() {
        fs::remove(_path);
        fs::create_symlink(fs::path(RIDA_BUNDLE_DIR) / _path.filename(), _path);
    }
    Replaced(const Replaced&) = delete;
    Replaced& operator=(const Replaced&) = delete;

private:
    fs::path _path;
};

}  // namespace resource

Seeds resources() {
    Seeds seeds;
    for (const resource::Reader& reader : resource::READERS) {
        const std::vector<char> bytes = host::Files::read(fs::path(RIDA_BUNDLE_DIR) / reader.file).value();
        seeds.push_back(Fields().u8(seeds.size()).raw({bytes.data(), bytes.size()}).bytes);
    }
    return seeds;
}

/// The first byte says which resource the rest replaces; its reader runs, and what it read is used.
bool readResource(const std::string& input) {
    using namespace resource;
    if (input.empty()) return false;
    const Reader& reader = READERS[(input[0] & 0xFF) % std::size(READERS)];
    const Replaced replaced(reader.file, input.substr(1));

    const BareHost bare(bundle());
    bool taken = true;
    StaticData::__clinit();
    GameServices::Instance = makeReference<AppZVRRida>();
    try {
        reader.read(javax::microedition::lcdui::GraphicsFlusher::getInstance().graphics());
    } catch (const Refusal&) {
        taken = false;
    }
    GameServices::Instance = nullptr;
    StaticData::__clfinalize();
    return taken && bare.log.count("damaged") == 0 && bare.log.count("missing") == 0 &&
           bare.log.count("cut short") == 0;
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
