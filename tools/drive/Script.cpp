#include "tools/drive/Script.h"

#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>

#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/race/GameLogic.h"
#include "tools/drive/Autopilot.h"
#include "tools/drive/Races.h"

namespace rida::drive {
namespace {

using namespace defaultpkg;
using host::Key;

/// Ends a line's command; never leaves `runScript`.
struct ScriptError : std::runtime_error {
    using runtime_error::runtime_error;
};

void require(bool condition, const std::string& otherwise) {
    if (!condition) throw ScriptError(otherwise);
}

/// A command's arguments, and what it works on.
struct Line {
    bool atEnd() { return (words >> std::ws).eof(); }

    std::string word() {
        std::string text;
        require(static_cast<bool>(words >> text), "an argument is missing");
        return text;
    }

    int number() {
        const std::string text = word();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        require(error == std::errc() && *end == '\0', "\"" + text + "\" is not a number");
        return value;
    }

    int numberOr(int otherwise) { return atEnd() ? otherwise : number(); }

    std::istringstream words;
    Driver& driver;
    std::ostream& out;
};

Key keyNamed(const std::string& name) {
    static const std::map<std::string, Key> KEYS = {
        {"up", Key::Up},       {"down", Key::Down},  {"left", Key::Left},   {"right", Key::Right},
        {"enter", Key::Enter}, {"fire", Key::Enter}, {"space", Key::Space}, {"escape", Key::Escape},
        {"star", Key::Star},   {"hash", Key::Hash},
    };

    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.size() == 1 && name.find_first_of("0123456789*#") == 0) return Key{name[0]};
    require(KEYS.contains(lower), "there is no key \"" + name + "\"");
    return KEYS.at(lower);
}

void tap(Line& line) {
    const int x = line.number();
    line.driver.tap(x, line.number());
}

template <void (Driver::*Touch)(int, int, int)>
void touch(Line& line) {
    const int id = line.number();
    const int x = line.number();
    (line.driver.*Touch)(id, x, line.number());
}

void until(Line& line) {
    const int view = line.number();
    const bool reached = line.driver.until(view, line.numberOr(Driver::DEFAULT_MAX_TICKS));
    require(reached, "view " + std::to_string(view) + " did not come; the game is in view " +
                         std::to_string(line.driver.view()));
}

void race(Line& line) {
    const int track = line.number();
    const int vehicle = line.numberOr(0);
    require(track >= 0 && track < CLevelSettings::TRACK_COUNT, "there is no track " + std::to_string(track));
    require(vehicle >= 0 && vehicle < Career::PLAYER_VEHICLE_COUNT,
            "there is no vehicle " + std::to_string(vehicle));
    require(loadRace(line.driver, track, vehicle), "the race did not load");
}

void autopilot(Line& line) {
    const std::string setting = line.word();
    require(setting == "on" || setting == "off", "the autopilot is either on or off");
    Autopilot::engage(line.driver, setting == "on");
}

void finish(Line& line) {
    require(finishRace(line.driver, line.numberOr(MAX_RACE_TICKS)), "the race was not decided in time");
}

const std::map<std::string, void (*)(Line&)> COMMANDS = {
    {"tick", [](Line& line) { line.driver.tick(line.numberOr(1)); }},
    {"tap", tap},
    {"down", touch<&Driver::down>},
    {"move", touch<&Driver::move>},
    {"up", [](Line& line) { line.driver.up(line.number()); }},
    {"key", [](Line& line) { line.driver.key(keyNamed(line.word())); }},
    {"until", until},
    {"boot", [](Line& line) { require(line.driver.bootToMainMenu(), "the main menu did not come"); }},
    {"race", race},
    {"autopilot", autopilot},
    {"finish", finish},
    {"suspend", [](Line& line) { line.driver.suspend(); }},
    {"resume", [](Line& line) { line.driver.resume(); }},
    {"shot", [](Line& line) { require(line.driver.shot(line.word()), "the picture cannot be written"); }},
    {"state", [](Line& line) { line.out << describeState() << std::endl; }},
};

void runLine(Line line) {
    if (line.atEnd() || line.words.peek() == '#') return;

    const std::string name = line.word();
    require(COMMANDS.contains(name), "there is no command \"" + name + "\"");
    COMMANDS.at(name)(line);
    require(line.atEnd(), "too many arguments");
}

}  // namespace

std::optional<std::string> runScript(Driver& driver, std::istream& script, std::ostream& out) {
    std::string text;
    for (int number = 1; std::getline(script, text); ++number) {
        try {
            runLine({std::istringstream(text), driver, out});
        } catch (const ScriptError& error) {
            return "line " + std::to_string(number) + ": " + error.what();
        }
    }
    return std::nullopt;
}

std::string describeState() {
    std::ostringstream json;
    json << "{\"view\":" << ViewHandler::_currentView << ",\"tick\":" << Timing::tickNumber
         << ",\"money\":" << Career::playerMoney << ",\"medals\":[";
    for (int track = 0; track < Career::MEDAL_SLOTS; ++track)
        json << (track > 0 ? "," : "") << int{Career::trackMedals[track]};
    json << "]";

    if (GameLogic::s_isGameInitialized) describeCars(json << ",\"cars\":");
    json << "}";
    return json.str();
}

}  // namespace rida::drive
