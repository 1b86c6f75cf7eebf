#include "tests/framework/FrameworkTest.h"

#include "defaultpkg/MIDletEnvironment.h"
#include "defaultpkg/StaticData.h"
#include "defaultpkg/constants/CJunctions.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CTables.h"

namespace rida::testing {
namespace {

constexpr int FRAMEWORK_TABLES = CTables::GROUP_MASKS + 1;
constexpr int NO_THREAD = CThreads::NONE << 8;

SmallBundle::Table column(int width, int rows) {
    return {{width}, std::vector(rows, std::vector{0})};
}

int packed(const SmallBundle::Row& row) {
    return row.when | row.run << 8 | row.to << 16;
}

Bytes cellsOf(const SmallBundle::Table& table) {
    Bytes cells;
    for (std::size_t index = 0; index < table.widths.size(); ++index) {
        for (const auto& row : table.rows) cells.number(table.widths[index], row[index]);
    }
    return cells;
}

/// A steady level, as 8-bit mono.
Bytes waveFile() {
    constexpr int RATE = 8000;
    constexpr int SAMPLES = RATE * SmallBundle::SOUND_MS / 1000;

    Bytes file;
    const auto chunk = [&file](std::string_view tag, std::initializer_list<int> words) {
        file.add(tag);
        for (const int word : words) {
            for (int shift = 0; shift < 32; shift += 8) file.number(1, word >> shift);
        }
    };
    chunk("RIFF", {36 + SAMPLES});
    chunk("WAVEfmt ", {16, 1 | 1 << 16, RATE, RATE, 1 | 8 << 16});
    chunk("data", {SAMPLES});
    file.insert(file.end(), SAMPLES, '\xC0');
    return file;
}

shell::GameEnvironment notingEnvironment() {
    const auto initialize = [] {
        StaticData::__clinit();
        return makeReference<NotingGame>();
    };
    return {initialize, MIDletEnvironment::finalizeMIDletEnvironment, MIDletEnvironment::currentView,
            MIDletEnvironment::hasRaceEnded, MIDletEnvironment::isSuspended};
}

}  // namespace

SmallBundle::SmallBundle()
    : _tables{{{4, 4, 4}, std::vector(CViews::LAST + 1, std::vector{0, NO_THREAD, 0})},
              column(1, CCommands::COUNT),
              column(2, 0),
              column(4, 0),
              {{4, 4}, {}},
              column(1, CStrings::COUNT),
              column(1, 0),
              column(1, CSounds::COUNT),
              {{4}, {{0x7FFFFFFF}, {1 << 1}, {1 << 2}}}} {
    using C = CCommands;
    for (int command = 0; command < C::COUNT; ++command) setSlot(command, C::SLOT_MENU);
    for (const int command : {C::OK, C::SELECT, C::TOGGLE, C::READ, C::MORE}) setSlot(command, C::SLOT_FIRE);
    for (const int command : {C::BACK, C::EXIT}) setSlot(command, C::SLOT_SECONDARY);
}

void SmallBundle::setView(int id, const View& view) {
    _tables[CTables::VIEWS].rows[id] = {view.tick | view.exit << 8 | view.enter << 16 | view.firstPaint << 24,
                                        NO_THREAD | view.timeout << 16,
                                        view.component | view.textBox << 8 | view.text << 16};
}

void SmallBundle::setSlot(int command, int slot) {
    _tables[CTables::COMMANDS].rows[command] = {slot};
}

void SmallBundle::on(int view, int trigger, const Row& row) {
    _tables[CTables::TRIGGERS].rows.push_back({view | trigger << 16, packed(row)});
}

int SmallBundle::addJunction(std::initializer_list<Row> branches) {
    auto& junctions = _tables[CTables::JUNCTIONS].rows;
    auto& rows = _tables[CTables::BRANCHES].rows;

    junctions.push_back({static_cast<int>(rows.size())});
    for (const Row& branch : branches) rows.push_back({packed(branch)});
    return CJunctions::FIRST + static_cast<int>(junctions.size()) - 1;
}

int SmallBundle::addGameTable(const Table& table) {
    _tables.push_back(table);
    return static_cast<int>(_tables.size()) - 1;
}

void SmallBundle::addString(int id, std::string_view text, int group) {
    const int length = static_cast<int>(text.size());
    _strings.push_back(Bytes().number(2, id).number(2, length + 2).number(2, length).add(text));
    if (id < CStrings::COUNT) _tables[CTables::STRING_GROUPS].rows[id] = {group};
}

void SmallBundle::addSound(int id, const Sound& sound) {
    _sounds[id] = sound;
    _tables[CTables::SOUND_GROUPS].rows[id] = {sound.group};
}

std::map<std::string, Bytes> SmallBundle::files() const {
    std::map<std::string, Bytes> files;

    Bytes& meta = files["/dbmeta"].number(3, 0).number(1, FRAMEWORK_TABLES);
    meta.number(1, std::ssize(_tables) - FRAMEWORK_TABLES);
    files["/db"] = files["/dbgame"].number(4, 0);
    for (int index = 0; const Table& table : _tables) {
        meta.number(1, std::ssize(table.widths));
        for (const int width : table.widths) meta.number(1, width);
        meta.number(2, std::ssize(table.rows));

        const Bytes cells = cellsOf(table);
        files[index++ < FRAMEWORK_TABLES ? "/db" : "/dbgame"].number(2, std::ssize(cells)).add(cells);
    }
    for (const Table& table : _tables) meta.number(1, table.group);

    Bytes& strings = files["/ridaen"].number(3, 0).number(2, std::ssize(_strings));
    for (const Bytes& entry : _strings) strings.add(entry);

    Bytes& index = files["/audio"].number(3, 0).number(1, std::ssize(_sounds));
    for (const auto& [id, sound] : _sounds) {
        const bool looped = sound.type == AudioFile::TYPE_MUSIC;
        for (const int field :
             {id, sound.type, sound.fileType, 0, int{looped}, sound.owner < 0 ? id : sound.owner})
            index.number(1, field);
        if (sound.owner < 0) files["/au" + std::to_string(id) + ".wav"] = waveFile();
    }
    return files;
}

FrameworkTest::FrameworkTest() : _application(notingEnvironment()) {
    _host.addText("/rida.cfg", "MIDlet-Data-Size: 1000\n");
}

void FrameworkTest::start(std::initializer_list<std::string> leftOut) {
    for (const auto& [name, bytes] : _bundle.files()) _host.addResource(name, bytes);
    for (const std::string& name : leftOut) host::Files::remove(*_host.files().bundlePath(name));
    _application.applicationDidFinishLaunching();
}

void FrameworkTest::startWithResources() {
    start();
    Sounds::_loadAudioData();
    Strings::_initStringSupport();
}

void FrameworkTest::restart() {
    _application.applicationWillTerminate();
    _application.applicationDidFinishLaunching();
}

void FrameworkTest::press(host::Key key) {
    _application.keyChanged(key, true);
    _application.keyChanged(key, false);
    tick();
}

int FrameworkTest::load(int mask, int tasks) {
    constexpr int MAX_TICKS = 200;

    int ticks = 0;
    for (; !LoadingViews::tickLoadingWithAdditionalOutfits(mask, tasks) && ticks < MAX_TICKS; ++ticks) tick();
    EXPECT_LT(ticks, MAX_TICKS) << "the load does not end";
    return ticks;
}

}  // namespace rida::testing
